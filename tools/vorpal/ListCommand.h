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
    std::string what; // nets, blocks, macros, constraints, groups, pins
    std::string netlist;
    std::vector<std::string> constraintsFiles;
    std::string prefix;
    std::string kind;
    std::string pattern;
    std::string property; // NAME or NAME=VALUE,VALUE...
    std::string net;      // constraints: placed on this net
    std::string block;    // constraints: placed on this instance
    std::string file;     // constraints: from this file
    bool json = false;
    bool csv = false;
    bool aliases = false; // nets: each with its other names
    bool verbose = false;
};

void AddListCommand(CLI::App& app, ListOptions& options, Runner& run);
int RunList(const ListOptions& options);

} // namespace Vorpal
