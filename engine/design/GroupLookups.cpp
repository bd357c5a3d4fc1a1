#include "design/GroupLookups.h"

namespace VorC {
namespace Engine {
namespace GroupLookups {

std::string Key(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '[')
            c = '<';
        else if (c == ']')
            c = '>';
    }
    return key;
}

bool IsPattern(std::string_view target) {
    return target.find_first_of("*?") != std::string_view::npos;
}

bool KeySelects(std::string_view pattern, std::string_view name) {
    constexpr size_t kNoStar = std::string_view::npos;
    size_t p = 0;
    size_t n = 0;
    size_t star = kNoStar; // position of the last '*' seen
    size_t resume = 0;     // where in name that '*' last stopped
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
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

bool TargetSelects(const char* target, std::string_view name) {
    return target && KeySelects(Key(target), Key(name));
}

} // namespace GroupLookups
} // namespace Engine
} // namespace VorC
