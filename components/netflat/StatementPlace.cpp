/*
 * Turns a constraint's recorded start into the line and column of one word inside its statement.
 * PlaceInStatement begins at the source info's line and column, and FindInStatement finds the
 * word's offset in the statement text. The bytes up to that offset then advance the line and
 * column. FindWord finds whole words only, treating quotes as word edges.
 */
#include "StatementPlace.h"
#include "KeywordText.h"

#include <string_view>

namespace NetFlat {
namespace {

bool IsNameChar(char c) {
    return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ';' && c != '|' && c != '=' &&
           c != '"';
}

// Where needle stands in text as a name or keyword of its own ("clk" in NET "clk", not in
// "clk2"), quoted or bare; npos when it does not.
std::size_t FindWord(std::string_view text, std::string_view needle, std::size_t from,
                     bool ignoreCase) {
    if (needle.empty())
        return std::string_view::npos;
    for (std::size_t at = from; at + needle.size() <= text.size(); ++at) {
        const std::string_view here = text.substr(at, needle.size());
        if (!(ignoreCase ? SameKeyword(here, needle) : here == needle))
            continue;
        // A quote before or after counts as an edge, and the returned place includes the opening
        // quote.
        const bool startsWord = at == 0 || !IsNameChar(text[at - 1]) || text[at - 1] == '"';
        const std::size_t end = at + needle.size();
        const bool endsWord = end == text.size() || !IsNameChar(text[end]) || text[end] == '"';
        if (startsWord && endsWord)
            return at > 0 && text[at - 1] == '"' ? at - 1 : at;
    }
    return std::string_view::npos;
}

// needle's place; with a value, the first needle followed by that value (an attribute).
std::size_t FindInStatement(std::string_view text, const std::string& needle,
                            const std::string& value) {
    // With a value, the needle is a keyword matched through SameKeyword, and the first occurrence
    // followed by that value wins. Without one, the name is matched exactly and the first hit is
    // returned.
    const bool keyword = !value.empty();
    std::size_t first = std::string_view::npos;
    for (std::size_t at = FindWord(text, needle, 0, keyword); at != std::string_view::npos;
         at = FindWord(text, needle, at + 1, keyword)) {
        if (first == std::string_view::npos)
            first = at;
        if (!keyword)
            return at;
        std::size_t v = at + needle.size();
        // In LOC = "P12", the blanks, '=' and quote are skipped so the value test reads P12.
        while (v < text.size() && (text[v] == ' ' || text[v] == '\t' || text[v] == '=' ||
                                   text[v] == '"' || text[v] == '\r' || text[v] == '\n'))
            ++v;
        if (text.substr(v, value.size()) == value)
            return at;
    }
    // If no occurrence is followed by the value, the first keyword found stands.
    return first;
}

} // namespace

void PlaceInStatement(const Cs_ConstraintSourceInfo& source, const std::string& needle,
                      const std::string& value, int& line, int& column) {
    line = source.GetLine();
    column = source.GetColumn();
    const std::string_view text = source.GetAttrib(Cs_ConstraintSourceInfo::SRC_TEXT);
    const std::size_t offset = FindInStatement(text, needle, value);
    // An unknown line (0 or less) or a word not found leaves the statement's own start.
    if (line <= 0 || offset == std::string_view::npos)
        return;
    // The column counts bytes and restarts at 1 after each newline.
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

} // namespace NetFlat
