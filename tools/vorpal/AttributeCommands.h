// The attribute commands of the host, one line each:
//   set net=clk LOC=P82 IOSTANDARD=LVCMOS33 [file=FILE]
//   unset net=clk attr=SLEW[,DRIVE]
// (inst= and pin= name instances and pins; "--force" in a set line places a LOC another net
// holds). They reach the design's constraints engine and
// answer with what each attribute edit did; printing is the caller's.
#pragma once
#include "EceI/IExpandedConstraintsEngine.h"

#include <string>
#include <vector>

namespace Vorpal {

// One attribute of a command, as the constraints engine answered it.
struct AttributeChange {
    std::string kind; // "net", "inst", "pin"
    std::string name;
    std::string key;
    std::string value; // for set
    EceI::AttributeEdit edit;
};

struct AttributeCommandResult {
    bool ok = false;
    std::string error; // why the command was refused; empty when ok
    std::vector<AttributeChange> changes;
    bool Changed() const;
};

// Whether the line's first word is set or unset.
bool IsAttributeCommand(const std::string& line);
// Checks every attribute first (keyword, a LOC another net holds unless force), then edits
// them in order; a refusal from the engine stops the command there.
AttributeCommandResult RunAttributeCommand(EceI::IExpandedConstraintsEngine& ece,
                                           const std::string& line, bool force);
// One line each: the command, its keys and an example.
struct AttributeCommandHelp {
    std::string name;
    std::vector<std::pair<std::string, bool>> keys; // key, required
    std::string takes;
    std::string description;
    std::string example;
};
const std::vector<AttributeCommandHelp>& AttributeCommandHelps();

} // namespace Vorpal
