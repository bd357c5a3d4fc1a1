// The forms `vorpal check` prints its diagnostics in: one text line each, a JSON array of
// their fields, or a SARIF 2.1.0 log for code-review and editor tools.
#pragma once
#include "EceI/Diagnostics.h"

#include <string>
#include <vector>

namespace Vorpal {

// "file:line:column: severity: message [code]"; "file: ..." without a place in the file.
std::string DiagnosticLine(const EceI::Diagnostic& d);
// [{"file":..,"line":..,"column":..,"severity":..,"code":..,"message":..}, ...]
std::string DiagnosticsJson(const std::vector<EceI::Diagnostic>& found);
// A SARIF 2.1.0 log of one run of the tool, with one rule for each code reported.
std::string DiagnosticsSarif(const std::vector<EceI::Diagnostic>& found,
                             const std::string& version);
// What a code checks, in a few words; "" for a code this host does not know.
const char* CheckDescription(const std::string& code);

} // namespace Vorpal
