// Shared printing of the host: constraint texts and open failures.
#pragma once
#include "Session.h"

#include <string>
#include <vector>

namespace Vorpal {

// The constraint in its canonical text, or "" for null.
std::string ConstraintText(const Cs_Constraint* constraint);
// Every constraint of the design in file order (groups: only TNM and TIMEGRP).
std::vector<std::string> ConstraintTexts(const Ref<VorI::Engine::IEngine>& engine, bool groups);
// Prints the engine's messages, or a general one when it gave none.
void ReportOpenFailure(Session& session, const std::string& netlist);

} // namespace Vorpal
