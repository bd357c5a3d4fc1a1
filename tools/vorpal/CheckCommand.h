// vorpal check: the constraints files checked against the design and the device, reported as
// text lines, JSON or SARIF, for people, scripts and code-review tools alike. Check does the
// work and returns the diagnostics; RunCheck prints them, so another front end can call Check.
#pragma once
#include "Diagnostics.h"
#include "Runner.h"
#include "Session.h"

#include "EceI/Diagnostics.h"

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

struct CheckResult {
    bool ok = false; // no error, and no warning under werror
    int constraints = 0;
    int errors = 0;
    int warnings = 0;
    int notes = 0;
    std::vector<EceI::Diagnostic> diagnostics;
};

CheckResult Check(const CheckOptions& options);
// The check of a design already open, in its present state, edits and all; opening holds
// what opening it said (the constraints files' own messages come from the check itself).
CheckResult CheckOpenDesign(VorI::Engine::IEngine& engine, const std::vector<Diagnostic>& opening,
                            const CheckOptions& options);

// "19 constraints, 0 errors, 2 warnings", with the notes when there are any.
std::string CheckSummary(const CheckResult& result);

void AddCheckCommand(CLI::App& app, CheckOptions& options, Runner& run);
int RunCheck(const CheckOptions& options);

} // namespace Vorpal
