// vorpal roundtrip: reads a constraints file and writes it back through the document, which
// shows that reading and saving keep every byte.
#pragma once
#include "Diagnostics.h"
#include "Runner.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Vorpal {

struct RoundtripOptions {
    std::string input;
    std::string output;
    bool verbose = false;
};

struct RoundtripResult {
    bool written = false;
    std::vector<Diagnostic> diagnostics;
};

// Writes nothing when the input has errors or cannot be read; the output keeps its old bytes.
RoundtripResult Roundtrip(const RoundtripOptions& options);

void AddRoundtripCommand(CLI::App& app, RoundtripOptions& options, Runner& run);
int RunRoundtrip(const RoundtripOptions& options);

} // namespace Vorpal
