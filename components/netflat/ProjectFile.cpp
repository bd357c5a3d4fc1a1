/*
 * Reads a project file into a Project. ReadProjectFile loads the text, and ParseProjectText
 * rejects any text holding a NUL byte, then passes each line with its 1-based number to ParseLine,
 * stopping at the first line that fails. ParseLine strips comments and blanks, splits at the first
 * '=', and resolves path values against the project file's folder. A project that names neither a
 * netlist nor a constraints file fails, while a missing part is accepted.
 */
#include "ProjectFile.h"
#include "Port/RegularFile.h"

#include <sstream>

namespace NetFlat {

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The trailing slash is kept so Resolve can simply prepend it: "work/top.prj" gives "work/", and a
// bare "top.prj" gives "", which leaves paths as written.
std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Empty and absolute paths are returned unchanged; anything else is joined to the folder.
std::string Resolve(const std::string& folder, const std::string& path) {
    return path.empty() || path[0] == '/' ? path : folder + path;
}

// column is a 0-based offset, printed 1-based.
std::string Where(const std::string& path, int line, size_t column) {
    return path + ":" + std::to_string(line) + ":" + std::to_string(column + 1) + ": ";
}

// One "key = value" line; false with error on a line not understood.
bool ParseLine(const std::string& path, int number, const std::string& line, Project& project,
               std::string& error) {
    // A '#' anywhere ends the content, so "netlist = a#b" reads as "netlist = a".
    const std::string content = Trim(line.substr(0, line.find('#')));
    if (content.empty())
        return true;
    const auto equals = content.find('=');
    // Errors point at the first non-blank byte of the raw line, not at the offending part.
    const size_t column = line.find_first_not_of(" \t");
    if (equals == std::string::npos) {
        error = Where(path, number, column) + "expected \"key = value\"";
        return false;
    }
    const std::string key = Trim(content.substr(0, equals));
    const std::string value = Trim(content.substr(equals + 1));
    if (value.empty()) {
        error = Where(path, number, column) + "no value for \"" + key + "\"";
        return false;
    }
    const std::string folder = Folder(path);
    // A second netlist or part fails both first tests and lands in the error branch, which reports
    // it as given twice rather than as unknown.
    if (key == "netlist" && project.netlist.empty())
        project.netlist = Resolve(folder, value);
    else if (key == "constraints")
        project.constraints.push_back(Resolve(folder, value));
    else if (key == "part" && project.part.empty())
        project.part = value;
    else {
        const bool repeated = key == "netlist" || key == "part";
        error = Where(path, number, column) +
                (repeated ? "\"" + key + "\" given twice" : "unknown key \"" + key + "\"");
        return false;
    }
    return true;
}

} // namespace

bool ParseProjectText(const std::string& path, const std::string& text, Project& project,
                      std::string& error) {
    if (text.find('\0') != std::string::npos) {
        error = path + ": not a project file (it holds a NUL byte)";
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        if (!ParseLine(path, number, line, project, error))
            return false;
    if (project.netlist.empty() && project.constraints.empty()) {
        error = path + ": names neither a netlist nor a constraints file";
        return false;
    }
    return true;
}

bool ReadProjectFile(const std::string& path, Project& project, std::string& error) {
    std::string text;
    std::string reason;
    if (!Port::RegularFile::ReadText(path, "project file", text, reason)) {
        error = path + ": " + reason;
        return false;
    }
    return ParseProjectText(path, text, project, error);
}

} // namespace NetFlat
