/*
 * Glob-style matching of names against patterns, where '?' matches any one character and '*'
 * matches any run of characters, including none. One matcher serves every entry point and differs
 * only in the function applied to each character before comparing. The bit-pattern form folds both
 * sides through AngledBit. The two pattern forms treat an empty pattern as matching everything.
 */
#include "Port/NamePattern.h"

namespace Port {

namespace {

char Same(char c) {
    return c;
}

// For example, with pattern "a*c" and name "abc": 'a' matches, then '*' sets star = 1 and resume =
// 1. 'c' against 'b' fails, so the star takes 'b' (n = 2). 'c' then matches, and p reaches 3, so
// the name matches.
template <char (*Fold)(char)> bool Match(std::string_view pattern, std::string_view name) {
    constexpr size_t kNoStar = std::string_view::npos;
    size_t p = 0;
    size_t n = 0;
    size_t star = kNoStar; // position of the last '*' seen
    size_t resume = 0;     // where in name that '*' last stopped
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != kNoStar) {
            // Let the last '*' swallow one more character; earlier stars never need to retry.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

std::string BitsAngled(std::string_view name) {
    std::string angled(name);
    for (char& c : angled)
        c = AngledBit(c);
    return angled;
}

// Here an empty pattern matches only an empty name, unlike the two forms below.
bool MatchWildcards(std::string_view pattern, std::string_view name) {
    return Match<Same>(pattern, name);
}

bool MatchNamePattern(std::string_view pattern, std::string_view name) {
    return pattern.empty() || Match<Same>(pattern, name);
}

bool MatchBitPattern(std::string_view pattern, std::string_view name) {
    return pattern.empty() || Match<AngledBit>(pattern, name);
}

} // namespace Port
