// Project files: the reader never crashes, a failure names the file, and a success names a
// netlist or a constraints file with relative paths taken from the project's folder.
#include "FuzzChecks.h"

#include "ProjectFile.h"

namespace VorF {
namespace {

// The project file lives in kFolder, so a relative path in its text is expected to come back
// prefixed with that folder.
constexpr const char* kPath = "fuzz/designs/fuzz.vpr";
constexpr const char* kFolder = "fuzz/designs/";

// True for the empty string. Otherwise neither end may be a space, tab or carriage return; a
// newline is not counted as a blank here.
bool Trimmed(const std::string& value) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    return value.empty() || (!isSpace(value.front()) && !isSpace(value.back()));
}

std::string CheckPath(const std::string& key, const std::string& path) {
    if (path.empty())
        return key + " is empty";
    // A path must be absolute or begin with kFolder. For example, "a.v" in the project text must
    // come back as "fuzz/designs/a.v".
    if (path[0] != '/' && path.compare(0, std::string(kFolder).size(), kFolder) != 0)
        return key + " \"" + path + "\" is not inside the project's folder";
    if (!Trimmed(path))
        return key + " \"" + path + "\" keeps blanks at its ends";
    return {};
}

} // namespace

std::string CheckProject(std::string_view input) {
    NetFlat::Project project;
    std::string error;
    // A failure passes only when its message begins with kPath, so every error names the file it
    // came from.
    if (!NetFlat::ParseProjectText(kPath, std::string(input), project, error))
        return error.compare(0, std::string(kPath).size(), kPath) == 0
                   ? std::string()
                   : "a failed read does not name the file: " + error;
    // A success must name at least one netlist or constraints file; an empty part is accepted.
    if (project.netlist.empty() && project.constraints.empty())
        return "a successful read names no file";
    if (!project.netlist.empty())
        if (std::string broken = CheckPath("netlist", project.netlist); !broken.empty())
            return broken;
    for (const std::string& constraints : project.constraints)
        if (std::string broken = CheckPath("constraints", constraints); !broken.empty())
            return broken;
    if (!Trimmed(project.part))
        return "part \"" + project.part + "\" keeps blanks at its ends";
    return {};
}

} // namespace VorF
