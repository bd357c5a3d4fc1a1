// Keywords and values as constraints write them: keywords in any letter case, values in
// quotes or not.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace NetFlat {

// Keywords compare without letter case.
inline bool SameKeyword(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A keyword as shown: in capitals.
inline std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

inline std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A value without its surrounding quotes.
inline std::string Unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// The text of a value that is one quoted string; any other value as written.
inline std::string UnquotedString(const std::string& value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"' &&
        value.find('"', 1) == value.size() - 1)
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace NetFlat
