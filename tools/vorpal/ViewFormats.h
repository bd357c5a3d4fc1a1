// The host's views as text, JSON and CSV. Every JSON value is an object with named fields, and
// its shape is fixed: the user guide shows each one.
#pragma once
#include "EceI/Views.h"

#include <string>
#include <vector>

namespace Vorpal {

// A diagnostic with its position taken apart.
struct DiagnosticRecord {
    std::string file;
    int line = 0;
    int column = 0;
    std::string severity; // "error", "warning", "note"
    std::string code;     // "" when the message has none
    std::string message;
};
// Reads "file:line:column: severity: text" (and "file:line: ..."); a text without a position
// keeps the severity given.
DiagnosticRecord ReadDiagnostic(const std::string& severity, const std::string& text);

std::string PlaceText(const EceI::SourcePlace& place); // "file:line", "netlist" for none

std::string ConstraintJson(const EceI::ConstraintView& view);
// "file:line: STATEMENT", the constraint alone in canonical form, marked "#DISABLED# " as in
// its file when it is disabled.
std::string ConstraintText(const EceI::ConstraintView& view);
std::string PinJson(const EceI::PinRow& pin);
std::string DiagnosticJson(const DiagnosticRecord& d);
// The group with its member count, and its members when members is set.
std::string GroupJson(const EceI::GroupView& group, bool members);
std::vector<std::string> GroupLines(const EceI::GroupView& group, bool members);
std::string MatchesJson(const std::string& pattern, const std::string& kind,
                        const std::vector<std::string>& names);

// Rows aligned in columns, with a header.
std::vector<std::string> PinLines(const std::vector<EceI::PinRow>& pins);
// A header and one row per pin, quoted as CSV readers expect.
std::vector<std::string> PinCsv(const std::vector<EceI::PinRow>& pins);

} // namespace Vorpal
