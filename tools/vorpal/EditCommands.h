// The authoring commands of the host: one line such as
//   period group=clk_grp name=TS_clk value=8 unit=ns
// names a creating operation of the model manipulator and gives its texts as key=value
// pairs (quotes keep blanks; lists are separated by commas). "file=" names the constraints
// file that receives the new constraint. enable, disable and delete take text=CONSTRAINT.
#pragma once
#include "Session.h"

#include <string>
#include <vector>

namespace Vorpal {

// The constraints files of the design: as the user named them, and as the engine opened them
// (copies, in a dry run). file= must name one of them.
struct EditFiles {
    std::vector<std::string> user;
    std::vector<std::string> opened;
};

// False, with error saying why, when the command is unknown, malformed, has a bad value or
// was refused. files may be null: file= then goes to the engine as written.
bool RunEditCommand(const Session& session, const Ref<VorI::Engine::IEngine>& engine,
                    const std::string& line, const EditFiles* files, std::string& error);
// Each authoring command with its keys, in name order ("file" left out: every one takes it).
std::vector<std::pair<std::string, std::vector<std::string>>> EditCommandKeys();
// Whether the authoring command cannot do without the key.
bool IsRequiredEditKey(const std::string& command, const std::string& key);
// Whether the line's first word is an authoring command.
bool IsEditCommand(const std::string& line);

} // namespace Vorpal
