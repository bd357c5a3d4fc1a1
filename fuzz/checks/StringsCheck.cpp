// Tokenizing: NextTokenRange walks every field in order, inside the string, and always ends;
// Split without quotes agrees with it, and with quotes never invents text.
//
// Input: one byte of options (bit 0 keep empty fields, bits 2-3 the number of separators),
// the separators, one byte with the number of quote pairs (0-3), the pairs, then the text.
#include "FuzzChecks.h"

#include "Port/StringBase.h"

#include <cstring>

namespace VorF {
namespace {

using Port::String;

// One decoded input. The quote strings hold the open and close characters of each pair at the same
// index.
struct Case {
    bool keepEmpty = false;
    std::string separators; // may hold a NUL, which ends the set as the interface reads it
    std::string openQuotes;
    std::string closeQuotes;
    std::string text;
};

// Example: the options byte 0x09 sets bit 0, so keepEmpty is true, and (0x09 >> 2) & 3 = 2
// separators follow, say ",;". A pair-count byte of 0x01 then takes one open and one close
// character, and the rest is the text. Bit 1, bits 4-7 and the upper bits of the pair byte are
// ignored. Input that is too short decodes to false.
bool Decode(std::string_view input, Case& c) {
    std::size_t at = 0;
    if (at >= input.size())
        return false;
    const unsigned char options = static_cast<unsigned char>(input[at++]);
    c.keepEmpty = options & 1u;
    const std::size_t separators = (options >> 2) & 3u;
    // Uses >= because the pair-count byte must still follow the separators.
    if (at + separators >= input.size())
        return false;
    c.separators = std::string(input.substr(at, separators));
    at += separators;
    const std::size_t pairs = static_cast<unsigned char>(input[at++]) & 3u;
    // Uses > because the text after the pairs may be empty.
    if (at + 2 * pairs > input.size())
        return false;
    for (std::size_t i = 0; i < pairs; ++i) {
        c.openQuotes += input[at++];
        c.closeQuotes += input[at++];
    }
    c.text = std::string(input.substr(at));
    return true;
}

// NUL is excluded because strchr also matches the set's terminator, which would make every NUL in
// the text a separator.
bool IsSeparator(char ch, const char* set) {
    return ch != '\0' && std::strchr(set, ch) != nullptr;
}

// The fields between separators, by the plain definition.
std::vector<std::string> Fields(const std::string& text, const char* set, bool keepEmpty) {
    // Each separator closes the current field. With keepEmpty, n separators give n + 1 fields, so
    // "a,,b" with "," gives [a][][b]; without it, the result is [a][b].
    std::vector<std::string> fields;
    std::string field;
    for (char ch : text) {
        if (!IsSeparator(ch, set)) {
            field += ch;
            continue;
        }
        if (keepEmpty || !field.empty())
            fields.push_back(field);
        field.clear();
    }
    if (keepEmpty || !field.empty())
        fields.push_back(field);
    return fields;
}

// Prints a range as "(start, end)" for the failure messages.
std::string Where(const Port_Range& range) {
    return "(" + std::to_string(range.start) + ", " + std::to_string(range.end) + ")";
}

// Walks every token; tokens holds their text.
std::string Walk(const String& text, const char* set, Port::ParseType type,
                 std::vector<std::string>& tokens) {
    // A nonempty token covers start through end inclusive. An empty field at position p is
    // signalled by start == end + 2, taken as p = start - 1. For "a,,b", the empty field at 2
    // arrives as (3, 1).
    const std::string& chars = text.str();
    const std::int64_t size = static_cast<std::int64_t>(chars.size());
    const auto at = [&chars](std::int64_t i) { return chars[static_cast<std::size_t>(i)]; };
    Port_Range range;
    // Set to -2 so that, even with the keep-empty allowance of 1, a first token at 0 passes the
    // forward check.
    std::int64_t previousEnd = -2; // the field before the first would end here
    for (std::int64_t steps = 0; text.NextTokenRange(range, set, type); ++steps) {
        // A string of size characters has at most size + 1 fields, so a walk going past that count
        // is treated as never ending.
        if (steps > size + 1)
            return "NextTokenRange does not end";
        const bool empty = range.start == range.end + 2;
        if (empty && type != Port::PT_KEEP_EMPTY)
            return "an empty token " + Where(range) + " while collapsing";
        const std::int64_t first = empty ? range.start - 1 : range.start;
        const std::int64_t last = empty ? first - 1 : range.end;
        // An empty field may sit at first == size, just past the last character. A nonempty token
        // must lie inside [0, size).
        if (first < 0 || last >= size || (!empty && first > last) || first > size)
            return "range " + Where(range) + " outside a string of " + std::to_string(size);
        // In keep-empty mode, a token must start at least two past the previous end, skipping one
        // separator. In "a,,b", the tokens start at 0, 2 and 3 while the previous ends are -2, 0
        // and 1.
        if (first <= previousEnd + (type == Port::PT_KEEP_EMPTY ? 1 : 0))
            return "range " + Where(range) + " does not move forward";
        // Each side of a token must touch a separator or an end of the string, so no token cuts a
        // field in two.
        if (first > 0 && !IsSeparator(at(first - 1), set))
            return "range " + Where(range) + " starts inside a field";
        if (last + 1 < size && !IsSeparator(at(last + 1), set))
            return "range " + Where(range) + " ends inside a field";
        // The token text is collected so the whole walk can be compared with Fields.
        tokens.push_back(String(text, range).str());
        previousEnd = last;
    }
    return {};
}

std::string Show(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& p : pieces)
        text += "[" + p + "]";
    return text;
}

// Reports whether the text holds a non-NUL opening quote character; only then may Split differ
// from plain splitting.
bool HasQuote(const Case& c) {
    for (char ch : c.text) {
        const auto at = c.openQuotes.find(ch);
        if (ch != '\0' && at != std::string::npos && at < c.closeQuotes.size())
            return true;
    }
    return false;
}

} // namespace

// An input too short to decode passes. Both parse types are checked regardless of the keepEmpty
// bit; only Split uses that bit.
std::string CheckStrings(std::string_view input) {
    Case c;
    if (!Decode(input, c))
        return {};
    const String text(c.text);
    const char* set = c.separators.c_str();
    for (const Port::ParseType type : {Port::PT_COLLAPSE, Port::PT_KEEP_EMPTY}) {
        std::vector<std::string> tokens;
        if (std::string broken = Walk(text, set, type, tokens); !broken.empty())
            return broken;
        const auto expected = Fields(c.text, set, type == Port::PT_KEEP_EMPTY);
        if (tokens != expected)
            return "NextTokenRange gives " + Show(tokens) + " instead of " + Show(expected);
    }
    const std::vector<String> split = String::Split(text, String(c.separators), c.keepEmpty,
                                                    String(c.openQuotes), String(c.closeQuotes));
    std::vector<std::string> pieces;
    std::size_t length = 0;
    for (const String& piece : split) {
        pieces.push_back(piece.str());
        length += piece.Length();
    }
    // Without quotes, Split must give exactly the plain fields.
    if (!HasQuote(c)) {
        const auto expected = Fields(c.text, set, c.keepEmpty);
        if (pieces != expected)
            return "Split gives " + Show(pieces) + " instead of " + Show(expected);
        return {};
    }
    // With quotes, only bounds are checked. Quoting may drop quote characters or join fields, but
    // it can never produce more text than the input or more pieces than the keep-empty field
    // count.
    if (length > c.text.size())
        return "Split gives more text than it was given: " + Show(pieces);
    if (pieces.size() > Fields(c.text, set, true).size())
        return "Split gives more pieces than there are fields: " + Show(pieces);
    return {};
}

} // namespace VorF
