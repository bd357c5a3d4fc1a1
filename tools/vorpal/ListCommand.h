// vorpal list: names of nets, blocks, macros, constraints or groups of a design.
#pragma once
#include "Runner.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Vorpal {

struct ListOptions {
    std::string what; // nets, blocks, macros, constraints, groups
    std::string netlist;
    std::vector<std::string> constraintsFiles;
    std::string prefix;
    std::string kind;
    std::string pattern;
    std::string property; // NAME or NAME=VALUE,VALUE...
    bool json = false;
    bool aliases = false; // nets: each with its other names
    bool verbose = false;
};

void AddListCommand(CLI::App& app, ListOptions& options, Runner& run);
int RunList(const ListOptions& options);

} // namespace Vorpal
