#include "AttributeKeywords.h"
#include "KeywordText.h"

#include <algorithm>
#include <cctype>

namespace NetFlat {

namespace {

bool IsNumbered(const std::string& upper, std::string_view stem) {
    return upper.size() == stem.size() + 2 && upper.compare(0, stem.size(), stem) == 0 &&
           std::isxdigit(static_cast<unsigned char>(upper[stem.size()])) &&
           std::isxdigit(static_cast<unsigned char>(upper[stem.size() + 1]));
}

std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Whether text keeps the first letter of keyword and some of its other letters, in order.
bool Abbreviates(const std::string& text, const std::string& keyword) {
    if (text.size() < 2 || text.size() >= keyword.size() || text[0] != keyword[0])
        return false;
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
        return k == upper && k.find("xx") == std::string::npos;
    });
}

std::string AttributeKeywords::Nearest(std::string_view key) {
    const std::string upper = Upper(key);
    std::string best;
    std::pair<bool, std::size_t> bestScore{true, static_cast<std::size_t>(-1)};
    for (const std::string& k : All()) {
        // A keyword the text abbreviates is nearer than any spelling slip: "IOSTD" is
        // "IOSTANDARD"; among those, the one with the fewest letters left out.
        const std::string known = Upper(k);
        const bool abbreviates = known == upper || Abbreviates(upper, known);
        const std::pair<bool, std::size_t> score{
            !abbreviates, abbreviates ? known.size() - upper.size() : EditDistance(upper, known)};
        if (score < bestScore) {
            best = k;
            bestScore = score;
        }
    }
    return best;
}

} // namespace NetFlat
