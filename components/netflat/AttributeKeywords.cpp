/*
 * Decides whether an attribute keyword is one of a fixed list, with any letter case, and picks the
 * listed keyword closest to a misspelt one. All holds the list, and IsKnown and Nearest both
 * upper-case their input before comparing against it. A name counts as known when it equals a
 * listed entry or is INIT_ or INITP_ followed by two hex digits. Nearest ranks abbreviations of a
 * keyword ahead of spelling slips.
 */
#include "AttributeKeywords.h"
#include "KeywordText.h"
#include "NameSuggester.h"

#include <algorithm>
#include <cctype>

namespace NetFlat {

namespace {

// True only when upper is the stem followed by exactly two hex digits and nothing more. For
// example, "INIT_3F" with stem "INIT_" has 5 + 2 = 7 characters and passes, while "INIT_3" and
// "INIT_3FF" fail.
bool IsNumbered(const std::string& upper, std::string_view stem) {
    return upper.size() == stem.size() + 2 && upper.compare(0, stem.size(), stem) == 0 &&
           std::isxdigit(static_cast<unsigned char>(upper[stem.size()])) &&
           std::isxdigit(static_cast<unsigned char>(upper[stem.size() + 1]));
}

// Whether text keeps the first letter of keyword and some of its other letters, in order.
bool Abbreviates(const std::string& text, const std::string& keyword) {
    // A single letter, a text as long as the keyword, or a different first letter never counts, so
    // an exact match is left for the caller to test.
    if (text.size() < 2 || text.size() >= keyword.size() || text[0] != keyword[0])
        return false;
    // Greedy subsequence walk. For "IOSTD" against "IOSTANDARD", I, O, S and T match, A and N are
    // skipped, and D matches, so at reaches 5, which is the length of the text.
    std::size_t at = 0;
    for (const char c : keyword)
        if (at < text.size() && text[at] == c)
            ++at;
    return at == text.size();
}

} // namespace

const std::vector<std::string>& AttributeKeywords::All() {
    static const std::vector<std::string> keywords = {
        "LOC",      "IOSTANDARD", "SLEW",       "DRIVE",
        "PULLUP",   "PULLDOWN",   "KEEPER",     "IOB",
        "KEEP",     "ASYNC_REG",  "AREA_GROUP", "RLOC",
        "INIT",     "INIT_xx",    "INITP_xx",   "CLOCK_DEDICATED_ROUTE",
        "TNM",      "TNM_NET",    "PERIOD",     "OFFSET",
        "TIG",      "MAXDELAY",   "MAXSKEW",    "USELOWSKEWLINES",
        "FEEDBACK", "TPTHRU",     "TPSYNC"};
    return keywords;
}

bool AttributeKeywords::IsKnown(std::string_view key) {
    const std::string upper = Upper(key);
    if (IsNumbered(upper, "INIT_") || IsNumbered(upper, "INITP_"))
        return true;
    const auto& all = All();
    return std::any_of(all.begin(), all.end(), [&](const std::string& k) {
        // Entries holding the xx placeholder are never an exact match; their numbered forms were
        // accepted above.
        return k == upper && k.find("xx") == std::string::npos;
    });
}

std::string AttributeKeywords::Nearest(std::string_view key) {
    const std::string upper = Upper(key);
    std::string best;
    // Pairs compare on the flag first, so an abbreviation (false) beats any misspelling (true).
    // Within a group, the smaller count of letters left out or edit distance wins.
    std::pair<bool, std::size_t> bestScore{true, static_cast<std::size_t>(-1)};
    for (const std::string& k : All()) {
        // A keyword the text abbreviates is nearer than any spelling slip: "IOSTD" is
        // "IOSTANDARD"; among those, the one with the fewest letters left out.
        const std::string known = Upper(k);
        // An exact match counts as an abbreviation with nothing left out, giving the best possible
        // score {false, 0}.
        const bool abbreviates = known == upper || Abbreviates(upper, known);
        const int bound = static_cast<int>(std::max(known.size(), upper.size()));
        const std::pair<bool, std::size_t> score{
            !abbreviates, abbreviates ? known.size() - upper.size()
                                      : std::size_t(NameSuggester::Distance(upper, known, bound))};
        // The comparison is strict, so on a tie the keyword earlier in All() is kept.
        if (score < bestScore) {
            best = k;
            bestScore = score;
        }
    }
    return best;
}

} // namespace NetFlat
