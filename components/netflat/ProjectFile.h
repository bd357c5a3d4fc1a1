// The project file: which netlist, which constraints files and which device make a design.
// Lines of "key = value"; '#' starts a comment; paths are relative to the project file's
// folder. Keys: netlist (once), constraints (one or more), part (once).
#pragma once
#include <string>
#include <vector>

namespace NetFlat {

struct Project {
    std::string netlist;
    std::vector<std::string> constraints;
    std::string part;
};

// False, with error as "file:line:column: text", when the file cannot be read or a line is
// not understood.
bool ReadProjectFile(const std::string& path, Project& project, std::string& error);
bool ParseProjectText(const std::string& path, const std::string& text, Project& project,
                      std::string& error);

} // namespace NetFlat
