// vorpal edit: authoring commands on a design. Edit does the work and returns what happened;
// RunEdit prints it, so another front end can call Edit without the command line.
#pragma once
#include "Diagnostics.h"
#include "Runner.h"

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
    bool force = false; // replace read-only files; set places a LOC another net holds
    bool diff = false;
    std::string command; // vorpal commands NAME
    bool json = false;
    bool verbose = false;
};

struct FileChange {
    std::string file; // as the user named it
    bool changed = false;
    std::string diff; // unified, labelled with the file's name
};

struct EditResult {
    bool ok = false;
    bool written = false; // false on a dry run and on every failure
    std::vector<FileChange> files;
    std::vector<Diagnostic> diagnostics;
};

// Runs every command on the design, then saves (unless a dry run); nothing is written when
// any command fails.
EditResult Edit(const EditOptions& options);

void AddEditCommand(CLI::App& app, EditOptions& options, Runner& run);
int RunEdit(const EditOptions& options);
// vorpal commands [NAME]: the editing commands, or one of them with its keys and an example.
int RunCommands(const EditOptions& options);

} // namespace Vorpal
