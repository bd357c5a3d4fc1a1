// Edits of constraints the design already has: the command changes what it names and keeps
// the rest of the constraint, and its place in the file.
#pragma once
#include "VorI/Engine/IEngine.h"

#include <map>
#include <string>

namespace Vorpal {

// For a command whose constraint exists already: either fills in the keys the command does not
// give from that constraint (PERIOD), so the engine does not reset them, or changes the
// constraint itself (VOLTAGE, TEMPERATURE, a net's MAXDELAY and MAXSKEW) and gives true. False
// means the engine is still to run the command with values.
bool ChangeExisting(const std::string& command, std::map<std::string, std::string>& values,
                    VorI::Engine::IEngine& engine);

} // namespace Vorpal
