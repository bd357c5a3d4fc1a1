// vorpal edit and vorpal check: authoring commands on a design, and diagnostics of
// constraints files. Edit and Check do the work and return what happened; RunEdit and
// RunCheck print it, so another front end can call the first two without the command line.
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
    bool force = false; // replace read-only constraints files
    bool diff = false;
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

struct CheckOptions {
    std::string netlist;
    std::vector<std::string> constraintsFiles;
    bool json = false;
    bool verbose = false;
    bool werror = false; // warnings fail the check
};

struct CheckResult {
    bool ok = false;
    int constraints = 0;
    int errors = 0;
    int warnings = 0;
    std::vector<Diagnostic> diagnostics;
};

CheckResult Check(const CheckOptions& options);

void AddEditCommand(CLI::App& app, EditOptions& options, Runner& run);
int RunEdit(const EditOptions& options);
void AddCheckCommand(CLI::App& app, CheckOptions& options, Runner& run);
int RunCheck(const CheckOptions& options);

// "19 constraints, 0 errors, 2 warnings"
std::string CheckSummary(const CheckResult& result);

} // namespace Vorpal
