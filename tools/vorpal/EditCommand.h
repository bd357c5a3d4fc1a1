// vorpal edit: authoring commands on a design.
#pragma once
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Vorpal {

struct EditOptions {
    std::string netlist;
    std::vector<std::string> constraintsFiles;
    std::vector<std::string> commands;
    bool dryRun = false;
    bool diff = false;
    bool json = false;
    bool verbose = false;
};

void AddEditCommand(CLI::App& app, EditOptions& options, int& exitCode);
int RunEdit(const EditOptions& options);

} // namespace Vorpal
