#include "NamePattern.h"

namespace NetFlat {

namespace {

char Same(char c) {
    return c;
}

char AngledChar(char c) {
    return c == '[' ? '<' : c == ']' ? '>' : c;
}

template <char (*Fold)(char)> bool Match(std::string_view pattern, std::string_view name) {
    if (pattern.empty())
        return true;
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
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool MatchNamePattern(std::string_view pattern, std::string_view name) {
    return Match<Same>(pattern, name);
}

bool MatchBitPattern(std::string_view pattern, std::string_view name) {
    return Match<AngledChar>(pattern, name);
}

} // namespace NetFlat
