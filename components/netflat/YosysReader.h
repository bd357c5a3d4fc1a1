// Reads a netlist written by the synthesis tool's JSON back end (write_json) into an expanded
// design. The naming rules are in docs/netlist.md.
#pragma once

#include "NetlistModel.h"

#include <string>
#include <string_view>

namespace NetFlat {

// On success replaces out and returns true. On failure returns false, leaves out as it was and
// sets error to one message naming the file and the problem, with "line:column" where the
// problem has a place in the file. Never throws.
bool ReadYosysJson(const std::string& path, Design& out, std::string& error);

// The same for text already in memory; pathForMessages names it in the message.
bool ParseYosysJson(std::string_view json, const std::string& pathForMessages, Design& out,
                    std::string& error);

// The same, always parsing the text whole rather than module by module: the reading the other
// two must agree with, kept for checking that they do.
bool ParseYosysJsonWhole(std::string_view json, const std::string& pathForMessages, Design& out,
                         std::string& error);

} // namespace NetFlat
