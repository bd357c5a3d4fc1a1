// The views and attribute edits of an open design as functions that answer with values, so
// that every front end of the host (the command line, the shell, an editor) shares them;
// printing is the caller's.
#pragma once
#include "AttributeCommands.h"
#include "Session.h"

#include "EceI/Views.h"

#include <string>
#include <vector>

namespace Vorpal {

// The design's constraints engine, borrowed from the engine; null when it has none.
EceI::IExpandedConstraintsEngine* ConstraintsEngineOf(VorI::Engine::IEngine& engine);

std::vector<EceI::PinRow> PinTable(VorI::Engine::IEngine& engine);
std::vector<EceI::ConstraintView> ConstraintViews(VorI::Engine::IEngine& engine,
                                                  const EceI::ConstraintSelection& selection);
EceI::GroupView GroupOf(VorI::Engine::IEngine& engine, const std::string& name);
// kind: "net" or "inst".
std::vector<std::string> Matches(VorI::Engine::IEngine& engine, const std::string& kind,
                                 const std::string& pattern);

// Runs one set or unset line; the design counts as modified when an attribute changed.
AttributeCommandResult RunAttributeLine(VorI::Engine::IEngine& engine, const std::string& line,
                                        bool force);
// Notes for the user on what the line did not change ("net "clk" LOC = P80 already").
std::vector<std::string> AttributeNotes(const AttributeCommandResult& result);

} // namespace Vorpal
