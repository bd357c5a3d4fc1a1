// The messages of usage errors: what on the command line was wrong, and where to look.
#pragma once
#include <string>

namespace CLI {
class App;
class ParseError;
} // namespace CLI

namespace Vorpal {

// The text after "vorpal: error: " for a command line the parser refused.
std::string UsageMessage(const CLI::App& app, int argc, char** argv, const CLI::ParseError& error);
// "SUB: text; see vorpal SUB --help", for usage errors found after parsing.
std::string UsageHint(const std::string& subcommand, const std::string& text);

} // namespace Vorpal
