// Checks the values of an authoring command before the design sees them: the engine converts
// leniently (a word reads as 0, an unknown unit as none), so a mistake would be written.
#pragma once
#include "VorI/Engine/IEngine.h"

#include <map>
#include <string>

namespace Vorpal {

// False with "KEY=VALUE: what is wrong; what the key takes" for the first bad value. The
// device ranges are asked of engine (which may be null) for voltage and temperature.
bool CheckEditValues(const std::string& command, const std::map<std::string, std::string>& values,
                     VorI::Engine::IEngine* engine, std::string& error);

} // namespace Vorpal
