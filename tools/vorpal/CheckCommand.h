// vorpal check: the constraints files checked against the design and the device, reported as
// text lines, JSON or SARIF, for people, scripts and code-review tools alike.
#pragma once
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Vorpal {

struct CheckOptions {
    std::string netlist;
    std::vector<std::string> constraintsFiles;
    bool json = false;
    bool sarif = false;
    bool werror = false;         // warnings fail the check too
    bool requireLoc = false;     // every top-level port needs a LOC
    bool requirePeriod = false;  // every clock net needs a PERIOD
    bool allowUnmatched = false; // names that match nothing are notes
    bool verbose = false;
};

void AddCheckCommand(CLI::App& app, CheckOptions& options, int& exitCode);
int RunCheck(const CheckOptions& options);

} // namespace Vorpal
