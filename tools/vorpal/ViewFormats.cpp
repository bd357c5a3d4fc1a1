/*
 * Turns the engine's views of constraints, pins, groups and diagnostics into one-line text,
 * aligned tables, CSV rows and JSON objects built with the helpers of Json.h. Source places print
 * as "file:line" or "netlist", and become JSON null when they have no file. An attribute with an
 * empty key is taken as absent and prints as "-", null or empty CSV fields. ReadDiagnostic splits
 * a compiler-style message into file, line, column, severity, checker code and text, and
 * DiagnosticJson writes that record back out.
 */
#include "ViewFormats.h"
#include "Json.h"

#include <algorithm>
#include <cstdlib>

namespace Vorpal {

namespace {

std::string Number(int n) {
    return std::to_string(n);
}

// An empty file means the place is in the netlist, so the file and each of its numbers are JSON
// null rather than 0.
std::string JsonPlaceFile(const EceI::SourcePlace& place) {
    return place.file.empty() ? "null" : JsonString(place.file);
}

std::string JsonPlaceNumber(const EceI::SourcePlace& place, int n) {
    return place.file.empty() ? "null" : Number(n);
}

std::string AttributeJson(const EceI::AttributeValue& a) {
    return JsonObject({{"key", JsonString(a.key)},
                       {"value", JsonString(a.value)},
                       {"file", JsonPlaceFile(a.place)},
                       {"line", JsonPlaceNumber(a.place, a.place.line)}});
}

// An empty key marks a pin attribute that is not set; the key itself is left out because the JSON
// field name in PinJson already says which attribute it is.
std::string OptionalAttributeJson(const EceI::AttributeValue& a) {
    if (a.key.empty())
        return "null";
    return JsonObject({{"value", JsonString(a.value)},
                       {"file", JsonPlaceFile(a.place)},
                       {"line", JsonPlaceNumber(a.place, a.place.line)}});
}

// A field is quoted only when it holds a comma, a quote or a line break; inner quotes are doubled,
// so a"b becomes "a""b".
std::string Csv(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string ValueAt(const EceI::AttributeValue& a) {
    if (a.key.empty())
        return "-";
    return a.value + " (" + PlaceText(a.place) + ")";
}

std::string OthersText(const EceI::PinRow& pin) {
    std::string text;
    for (const auto& a : pin.others)
        text += (text.empty() ? "" : " ") + a.key + (a.value.empty() ? "" : "=" + a.value) + " (" +
                PlaceText(a.place) + ")";
    return text.empty() ? "-" : text;
}

// Each column is as wide as its widest cell across all rows, header included. Cells are padded to
// that width plus two blanks, and the last cell of a row is never padded. With rows {"A","x"} and
// {"BBB","y"}, the first column is 3 wide, so the first line is "A", four blanks, then "x".
std::vector<std::string> Aligned(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths.resize(std::max(widths.size(), row.size()));
            widths[i] = std::max(widths[i], row[i].size());
        }
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size())
                line += std::string(widths[i] - row[i].size() + 2, ' ');
        }
        lines.push_back(line);
    }
    return lines;
}

// Reads a run of digits starting at at and leaves at just past it. No digits, or more than nine,
// give false, which keeps the value within int; at is still moved past a long run.
bool ReadNumber(const std::string& text, std::size_t& at, int& out) {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == start || at - start > 9)
        return false;
    out = std::atoi(text.substr(start, at - start).c_str());
    return true;
}

} // namespace

DiagnosticRecord ReadDiagnostic(const std::string& severity, const std::string& text) {
    DiagnosticRecord d;
    d.severity = severity;
    d.message = text;
    // Trailing line ends are dropped first so that they end up neither in the text nor in the JSON
    // message.
    while (!d.message.empty() && (d.message.back() == '\n' || d.message.back() == '\r'))
        d.message.pop_back();
    // "file:line:column: severity: text"; a file name may hold a colon, so the position is the
    // first ":digits:" run.
    for (std::size_t colon = d.message.find(':'); colon != std::string::npos;
         colon = d.message.find(':', colon + 1)) {
        std::size_t at = colon + 1;
        int line = 0, column = 0;
        if (!ReadNumber(d.message, at, line) || at >= d.message.size() || d.message[at] != ':')
            continue;
        ++at;
        if (ReadNumber(d.message, at, column)) {
            if (at >= d.message.size() || d.message[at] != ':')
                continue;
            ++at;
        }
        d.file = d.message.substr(0, colon);
        d.line = line;
        d.column = column;
        std::string rest = d.message.substr(at);
        // Blanks after the position are dropped before the severity word is looked for; a
        // recognized word replaces the severity the caller passed.
        rest.erase(0, rest.find_first_not_of(' '));
        for (const char* word : {"error", "warning", "note"}) {
            const std::string prefix = std::string(word) + ": ";
            if (rest.compare(0, prefix.size(), prefix) == 0) {
                d.severity = word;
                rest.erase(0, prefix.size());
                break;
            }
        }
        d.message = rest;
        break;
    }
    // A checker code leads the text: "V012: ...".
    if (d.message.size() > 2 && d.message[0] == 'V') {
        std::size_t at = 1;
        int code = 0;
        if (ReadNumber(d.message, at, code) && d.message.compare(at, 2, ": ") == 0) {
            d.code = d.message.substr(0, at);
            d.message.erase(0, at + 2);
        }
    }
    return d;
}

std::string PlaceText(const EceI::SourcePlace& place) {
    if (place.file.empty())
        return "netlist";
    return place.file + ":" + Number(place.line);
}

std::string ConstraintJson(const EceI::ConstraintView& v) {
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const auto& [key, value] : v.attributes)
        attributes.emplace_back(key, JsonString(value));
    // The target is null only when both its type and its name are empty.
    const std::string target =
        v.targetType.empty() && v.target.empty()
            ? "null"
            : JsonObject({{"type", JsonString(v.targetType)}, {"name", JsonString(v.target)}});
    return JsonObject({{"file", JsonPlaceFile(v.place)},
                       {"line", JsonPlaceNumber(v.place, v.place.line)},
                       {"column", JsonPlaceNumber(v.place, v.place.column)},
                       {"kind", JsonString(v.kind)},
                       {"target", target},
                       {"attributes", JsonObject(attributes)},
                       {"enabled", v.enabled ? "true" : "false"},
                       {"text", JsonString(v.text)}});
}

std::string ConstraintText(const EceI::ConstraintView& v) {
    return PlaceText(v.place) + ": " + (v.enabled ? "" : "#DISABLED# ") + v.canonical;
}

std::string PinJson(const EceI::PinRow& pin) {
    std::vector<std::string> others;
    for (const auto& a : pin.others)
        others.push_back(AttributeJson(a));
    return JsonObject({{"name", JsonString(pin.name)},
                       {"direction", JsonString(pin.direction)},
                       {"loc", OptionalAttributeJson(pin.loc)},
                       {"iostandard", OptionalAttributeJson(pin.ioStandard)},
                       {"attributes", JsonArray(others, false)}});
}

std::string DiagnosticJson(const DiagnosticRecord& d) {
    const bool placed = !d.file.empty();
    // A line or column of 0 means it was not read and is written as null, as are both numbers when
    // there is no file.
    return JsonObject({{"file", placed ? JsonString(d.file) : "null"},
                       {"line", placed && d.line ? Number(d.line) : "null"},
                       {"column", placed && d.column ? Number(d.column) : "null"},
                       {"severity", JsonString(d.severity)},
                       {"code", d.code.empty() ? "null" : JsonString(d.code)},
                       {"message", JsonString(d.message)}});
}

std::string GroupJson(const EceI::GroupView& group, bool members) {
    std::vector<std::string> definitions;
    for (const auto& d : group.definitions)
        definitions.push_back(ConstraintJson(d));
    return JsonObject({{"name", JsonString(group.name)},
                       {"definitions", JsonArray(definitions, false)},
                       {"count", Number(static_cast<int>(group.members.size()))},
                       {"members", members ? JsonArray(group.members) : "null"},
                       {"unresolved", JsonArray(group.unresolved)}});
}

std::vector<std::string> GroupLines(const EceI::GroupView& group, bool members) {
    const std::size_t count = group.members.size();
    std::vector<std::string> lines{"group " + group.name + ": " + std::to_string(count) +
                                   (count == 1 ? " member" : " members")};
    if (group.definitions.empty())
        lines.push_back("  defined by no statement");
    for (const auto& d : group.definitions)
        lines.push_back("  defined at " + ConstraintText(d));
    for (const auto& u : group.unresolved)
        lines.push_back("  names " + u + ", which nothing defines");
    if (members)
        for (const auto& m : group.members)
            lines.push_back("  " + m);
    return lines;
}

std::string MatchesJson(const std::string& pattern, const std::string& kind,
                        const std::vector<std::string>& names) {
    return JsonObject({{"pattern", JsonString(pattern)},
                       {"kind", JsonString(kind)},
                       {"count", Number(static_cast<int>(names.size()))},
                       {"names", JsonArray(names)}});
}

std::vector<std::string> PinLines(const std::vector<EceI::PinRow>& pins) {
    std::vector<std::vector<std::string>> rows{
        {"NAME", "DIRECTION", "LOC", "IOSTANDARD", "OTHER ATTRIBUTES"}};
    for (const auto& pin : pins)
        rows.push_back({pin.name, pin.direction.empty() ? "-" : pin.direction, ValueAt(pin.loc),
                        ValueAt(pin.ioStandard), OthersText(pin)});
    return Aligned(rows);
}

std::vector<std::string> PinCsv(const std::vector<EceI::PinRow>& pins) {
    std::vector<std::string> lines{"name,direction,loc,loc_file,loc_line,iostandard,"
                                   "iostandard_file,iostandard_line,attributes"};
    // Each attribute takes three CSV fields, value, file and line. All three are empty when the
    // attribute is absent, and the line is empty when its place has no file.
    const auto fields = [](const EceI::AttributeValue& a) {
        if (a.key.empty())
            return std::string(",,");
        return Csv(a.value) + "," + Csv(a.place.file) + "," +
               (a.place.file.empty() ? "" : Number(a.place.line));
    };
    for (const auto& pin : pins) {
        std::string others;
        // Other attributes are joined as key or key=value with semicolons and then quoted as one
        // field.
        for (const auto& a : pin.others)
            others += (others.empty() ? "" : ";") + a.key + (a.value.empty() ? "" : "=" + a.value);
        lines.push_back(Csv(pin.name) + "," + pin.direction + "," + fields(pin.loc) + "," +
                        fields(pin.ioStandard) + "," + Csv(others));
    }
    return lines;
}

} // namespace Vorpal
