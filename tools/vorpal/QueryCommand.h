// vorpal query: one lookup of the engine on an open design.
#pragma once
#include "Runner.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Vorpal {

struct QueryOptions {
    std::string netlist;
    std::vector<std::string> words; // [UCF...] QUERY ARG [ARG]
    bool json = false;
    bool members = false;     // group: list the members
    std::string kind = "net"; // matches: net or inst
    bool verbose = false;
};

void AddQueryCommand(CLI::App& app, QueryOptions& options, Runner& run);
int RunQuery(const QueryOptions& options);

} // namespace Vorpal
