// vorpal demo: opens the bundled example design and shows what the engine can do with it.
#pragma once
#include "Runner.h"

#include <string>

namespace CLI {
class App;
}

namespace Vorpal {

struct DemoOptions {
    std::string exampleFolder; // empty: the installed example, else the source tree's
    bool verbose = false;
};

void AddDemoCommand(CLI::App& app, DemoOptions& options, Runner& run);
int RunDemo(const DemoOptions& options);

} // namespace Vorpal
