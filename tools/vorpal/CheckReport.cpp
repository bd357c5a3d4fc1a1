/*
 * Formats check diagnostics as text lines, a JSON array or a SARIF 2.1.0 log, building the JSON
 * through JsonObject, JsonArray and JsonString. kRules pairs each code with a short description
 * that SARIF lists as the rule's text. File and message fields go through ValidUtf8 before
 * quoting. In SARIF, file paths become percent-escaped relative URIs inside each result's
 * location.
 */
#include "CheckReport.h"
#include "Json.h"

#include <algorithm>
#include <cstdio>

namespace Vorpal {

namespace {

struct Rule {
    const char* code;
    const char* text;
};

// The codes and what they check; docs/checks.md tells each with an example.
constexpr Rule kRules[] = {
    {"V001", "A statement the reader could not read, kept as written"},
    {"V101", "A name or pattern matches no object of the design"},
    {"V102", "A typed group member matches no object of its kind"},
    {"V201", "A group is used but never defined"},
    {"V202", "A THRU point is used but never defined"},
    {"V203", "A timespec is used but never defined"},
    {"V204", "An OFFSET's clock net does not exist"},
    {"V301", "An attribute or CONFIG keyword is unknown"},
    {"V302", "An attribute has no value"},
    {"V401", "One pin is given to two nets"},
    {"V402", "One net is given two pins"},
    {"V403", "One timing constraint is given twice with different values"},
    {"V404", "A group is defined twice"},
    {"V405", "A timespec is defined twice"},
    {"V501", "The part is not one of the device data"},
    {"V502", "A condition is outside the part's operating range"},
    {"V601", "A top-level port has no LOC"},
    {"V602", "A clock net has no PERIOD"},
};

// Names come from the constraints files as bytes; JSON and SARIF readers want UTF-8, so each
// byte that starts no valid UTF-8 sequence becomes U+FFFD.
std::string ValidUtf8(const std::string& text) {
    std::string out;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = byte(i);
        // The sequence length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2,
        // 1110xxxx gives 3 and 11110xxx gives 4. A continuation byte or F8 to FF gives 0, which is
        // invalid.
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        // Lead bytes C0 and C1 can only encode overlong two-byte forms, so they are rejected; a
        // sequence running past the end is invalid too.
        bool valid = length > 0 && i + length <= text.size() && (length != 2 || c >= 0xC2);
        // Every byte after the lead must have the form 10xxxxxx.
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (byte(i + k) & 0xC0) == 0x80;
        if (valid && length == 3)
            valid = !(c == 0xE0 && byte(i + 1) < 0xA0) && !(c == 0xED && byte(i + 1) >= 0xA0);
        if (valid && length == 4)
            valid = !(c == 0xF0 && byte(i + 1) < 0x90) && !(c == 0xF4 && byte(i + 1) >= 0x90) &&
                    c <= 0xF4;
        if (valid) {
            out.append(text, i, length);
            i += length;
        } else {
            // Each bad byte becomes one replacement, and scanning resumes at the next byte. A
            // trailing E2 82 therefore gives two replacements: E2 fails because its sequence would
            // run past the end, and 82 is a lone continuation byte.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string Text(const std::string& text) {
    return JsonString(ValidUtf8(text));
}

std::string Number(int value) {
    return std::to_string(value);
}

// A file path as a relative URI reference: every byte but the unreserved ones and "/" escaped.
std::string UriOf(const std::string& path) {
    std::string uri;
    // For example, "my file.ucf" becomes "my%20file.ucf"; the escape is three characters plus the
    // terminator, which fits the 4-byte buffer.
    for (const unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// A line or column of zero means unknown: the region is added only when line is positive, and
// startColumn only when column is positive.
std::string SarifLocation(const EceI::Diagnostic& d) {
    std::vector<std::pair<std::string, std::string>> physical = {
        {"artifactLocation", JsonObject({{"uri", JsonString(UriOf(d.file))}})}};
    if (d.line > 0) {
        std::vector<std::pair<std::string, std::string>> region = {{"startLine", Number(d.line)}};
        if (d.column > 0)
            region.emplace_back("startColumn", Number(d.column));
        physical.emplace_back("region", JsonObject(region));
    }
    return JsonObject({{"physicalLocation", JsonObject(physical)}});
}

} // namespace

// Returns an empty string for an unknown code, which DiagnosticsSarif tests with
// *CheckDescription.
const char* CheckDescription(const std::string& code) {
    for (const Rule& rule : kRules)
        if (code == rule.code)
            return rule.text;
    return "";
}

std::string DiagnosticLine(const EceI::Diagnostic& d) {
    // Without a file the place is "vorpal". Line and column are added only when the line is
    // positive; the column is then printed even when it is 0.
    std::string place = d.file.empty() ? "vorpal" : d.file;
    if (d.line > 0)
        place += ":" + Number(d.line) + ":" + Number(d.column);
    return place + ": " + EceI::SeverityName(d.severity) + ": " + d.message + " [" + d.code + "]";
}

std::string DiagnosticsJson(const std::vector<EceI::Diagnostic>& found) {
    std::vector<std::string> items;
    // Line and column are written even when 0. Severity and code go straight to JsonString, while
    // file and message pass through the UTF-8 repair.
    for (const EceI::Diagnostic& d : found)
        items.push_back(JsonObject({{"file", Text(d.file)},
                                    {"line", Number(d.line)},
                                    {"column", Number(d.column)},
                                    {"severity", JsonString(EceI::SeverityName(d.severity))},
                                    {"code", JsonString(d.code)},
                                    {"message", Text(d.message)}}));
    return JsonArray(items, false);
}

std::string DiagnosticsSarif(const std::vector<EceI::Diagnostic>& found,
                             const std::string& version) {
    // Codes are collected once each and sorted, so rules appear in code order; an empty code
    // becomes a rule of its own.
    std::vector<std::string> codes;
    for (const EceI::Diagnostic& d : found)
        if (std::find(codes.begin(), codes.end(), d.code) == codes.end())
            codes.push_back(d.code);
    std::sort(codes.begin(), codes.end());
    std::vector<std::string> rules;
    for (const std::string& code : codes) {
        std::vector<std::pair<std::string, std::string>> rule = {{"id", JsonString(code)}};
        if (*CheckDescription(code))
            rule.emplace_back("shortDescription",
                              JsonObject({{"text", JsonString(CheckDescription(code))}}));
        rules.push_back(JsonObject(rule));
    }
    std::vector<std::string> results;
    for (const EceI::Diagnostic& d : found) {
        // Every code was collected above, so the search always finds it, and ruleIndex is its
        // position in the sorted rules array.
        const auto index = std::find(codes.begin(), codes.end(), d.code) - codes.begin();
        std::vector<std::pair<std::string, std::string>> result = {
            {"ruleId", JsonString(d.code)},
            {"ruleIndex", Number(static_cast<int>(index))},
            {"level", JsonString(EceI::SeverityName(d.severity))},
            {"message", JsonObject({{"text", Text(d.message)}})}};
        // A diagnostic without a file gets no locations entry.
        if (!d.file.empty())
            result.emplace_back("locations", JsonArray({SarifLocation(d)}, false));
        results.push_back(JsonObject(result));
    }
    const std::string driver = JsonObject({{"name", JsonString("vorpal")},
                                           {"version", JsonString(version)},
                                           {"rules", JsonArray(rules, false)}});
    // columnKind tells SARIF readers that startColumn counts Unicode code points.
    const std::string run = JsonObject({{"tool", JsonObject({{"driver", driver}})},
                                        {"columnKind", JsonString("unicodeCodePoints")},
                                        {"results", JsonArray(results, false)}});
    return JsonObject({{"version", JsonString("2.1.0")}, {"runs", JsonArray({run}, false)}});
}

} // namespace Vorpal
