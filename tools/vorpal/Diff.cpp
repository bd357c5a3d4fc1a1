#include "Diff.h"

#include <dtl/dtl.hpp>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace Vorpal {

namespace {

// The lines of text without their line ends; a last line without one is marked so that the
// diff can say so.
std::vector<std::string> Lines(const std::string& text, bool& lastHasEnd) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            lastHasEnd = false;
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lastHasEnd = true;
    return lines;
}

// One side of a hunk header as diff -u writes it: an empty range starts at the line before
// it, and a range of one line shows no count.
std::string Range(const std::string& side) {
    const auto comma = side.find(',');
    if (comma == std::string::npos)
        return side;
    const long start = std::atol(side.substr(1, comma - 1).c_str());
    const long count = std::atol(side.substr(comma + 1).c_str());
    if (count == 0)
        return side.substr(0, 1) + std::to_string(start > 0 ? start - 1 : 0) + ",0";
    if (count == 1)
        return side.substr(0, comma);
    return side;
}

// Rewrites the "@@ -a,b +c,d @@" lines of the library's output.
std::string HunkHeaders(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string at1, minus, plus, at2;
        if (line.compare(0, 3, "@@ ") == 0 && words >> at1 >> minus >> plus >> at2)
            line = "@@ " + Range(minus) + " " + Range(plus) + " @@";
        out += line + "\n";
    }
    return out;
}

} // namespace

std::string UnifiedDiff(const std::string& label, const std::string& before,
                        const std::string& after) {
    if (before == after)
        return {};
    bool beforeEnds = true, afterEnds = true;
    std::vector<std::string> a = Lines(before, beforeEnds), b = Lines(after, afterEnds);
    // A last line that lost or gained its line end differs from itself.
    const std::string kNoEnd = "\n\\ No newline at end of file";
    if (!beforeEnds && !a.empty())
        a.back() += kNoEnd;
    if (!afterEnds && !b.empty())
        b.back() += kNoEnd;
    dtl::Diff<std::string> diff(a, b);
    diff.compose();
    diff.composeUnifiedHunks();
    std::ostringstream hunks;
    diff.printUnifiedFormat(hunks);
    const std::string separator = !label.empty() && label[0] == '/' ? "" : "/";
    return "--- a" + separator + label + "\n+++ b" + separator + label + "\n" +
           HunkHeaders(hunks.str());
}

} // namespace Vorpal
