// vorpal edit and vorpal check: authoring commands on a design, and diagnostics of
// constraints files.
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
    bool force = false;  // set places a LOC that another net holds
    std::string command; // vorpal commands NAME
    bool json = false;
    bool verbose = false;
};

struct CheckOptions {
    std::string netlist;
    std::vector<std::string> constraintsFiles;
    bool json = false;
    bool verbose = false;
};

void AddEditCommand(CLI::App& app, EditOptions& options, int& exitCode);
int RunEdit(const EditOptions& options);
// vorpal commands [NAME]: the editing commands, or one of them with its keys and an example.
int RunCommands(const EditOptions& options);
void AddCheckCommand(CLI::App& app, CheckOptions& options, int& exitCode);
int RunCheck(const CheckOptions& options);

} // namespace Vorpal
