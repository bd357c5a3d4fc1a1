// Reads a netlist written by the open synthesis tool's JSON back end into an expanded design.
#pragma once
#include "NetlistModel.h"

#include <string>
#include <string_view>

namespace NetFlat {

// False, with error naming the file and the problem, when the file cannot be read or is not
// a netlist of the expected shape. Never throws.
bool ReadYosysJson(const std::string& path, Design& out, std::string& error);
bool ParseYosysJson(std::string_view json, const std::string& path, Design& out,
                    std::string& error);

} // namespace NetFlat
