// What each editing command does, the keys it takes and an example, for vorpal commands and
// its JSON; the keys themselves are those the command runners read.
#pragma once
#include <string>
#include <vector>

namespace Vorpal {

struct KeyDescription {
    std::string name;
    bool required = false;
    std::string takes; // what the value is: "a net name", "a number", ...
};

struct CommandDescription {
    std::string name;
    std::vector<KeyDescription> keys;
    std::string description;
    std::string example;
};

// Every editing command, in name order: the authoring commands with keys, set and unset,
// enable, disable and delete.
std::vector<CommandDescription> CommandDescriptions();
// Null when no command has that name.
const CommandDescription* FindCommandDescription(const std::vector<CommandDescription>& all,
                                                 const std::string& name);
// The description as lines of text: the command with its keys, what it does, each key, an
// example.
std::vector<std::string> CommandLines(const CommandDescription& command);
std::string CommandJson(const CommandDescription& command);

} // namespace Vorpal
