// vorpal serve: the constraints editor in the browser, on one open design; nothing is written
// until the page saves.
#pragma once
#include "Runner.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Vorpal {

struct ServeOptions {
    std::string netlist;
    std::vector<std::string> constraintsFiles;
    std::string project;
    int port = 0;
    bool noBrowser = false;
    bool verbose = false;
};

void AddServeCommand(CLI::App& app, ServeOptions& options, Runner& run);
int RunServe(const ServeOptions& options);

} // namespace Vorpal
