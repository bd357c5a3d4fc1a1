// vorpal shell: the engine manager's text commands, one per line, from a script or a prompt.
#pragma once
#include "Runner.h"

#include <string>

namespace CLI {
class App;
}

namespace Vorpal {

struct ShellOptions {
    std::string script; // empty: standard input
    bool force = false; // set places a LOC that another net holds
    bool verbose = false;
};

void AddShellCommand(CLI::App& app, ShellOptions& options, Runner& run);
int RunShell(const ShellOptions& options);

} // namespace Vorpal
