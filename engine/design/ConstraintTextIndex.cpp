#include "design/ConstraintTextIndex.h"
#include "Cs/Cs_ConstraintSourceInfo.h"

#include <algorithm>
#include <string_view>

namespace VorC {
namespace Engine {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBare(char c) {
    return !IsBlank(c) && c != ';' && c != '#' && c != '|' && c != '=' && c != '"';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// The words of the text, one blank apart, in lower case: runs of blanks, blanks beside "=",
// "|" and ";", quotes around a name that needs none, a final ";" and the letter case count
// for nothing.
std::string ConstraintTextIndex::Key(std::string text) {
    std::string key;
    key.reserve(text.size() + 1);
    const auto word = [&key](std::string_view w) {
        if (!key.empty())
            key += ' ';
        for (char c : w)
            key += Lower(c);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == '"') {
            const std::size_t close = text.find('"', i + 1);
            const std::size_t end = close == std::string::npos ? text.size() : close;
            const std::string_view name = std::string_view(text).substr(i + 1, end - i - 1);
            const bool needsQuotes =
                name.empty() || std::find_if_not(name.begin(), name.end(), IsBare) != name.end();
            word(needsQuotes ? "\"" + std::string(name) + "\"" : std::string(name));
            i = end + 1;
        } else if (!IsBare(c)) {
            word(std::string_view(text).substr(i, 1));
            ++i;
        } else {
            std::size_t end = i;
            while (end < text.size() && IsBare(text[end]))
                ++end;
            word(std::string_view(text).substr(i, end - i));
            i = end;
        }
    }
    while (!key.empty() && (key.back() == ';' || key.back() == ' '))
        key.pop_back();
    return key;
}

// A constraint's texts count up to their first NUL, as C strings.
std::string ConstraintTextIndex::CanonicalKey(const Cs_Constraint& constraint) {
    return Key(constraint.GetFormattedString("UCF").c_str());
}

std::string ConstraintTextIndex::SourceKey(const Cs_Constraint& constraint) {
    const Cs_ConstraintSourceInfo* source = constraint.GetSourceInfo();
    const char* original = source ? source->GetAttrib(Cs_ConstraintSourceInfo::SRC_TEXT) : "";
    return Key(original ? original : "");
}

ConstraintTextIndex::ConstraintTextIndex(const Cs_ConstraintCollection& all) {
    for (Cs_Constraint* c : all) {
        byCanonical_.emplace(CanonicalKey(*c), c);
        bySource_.emplace(SourceKey(*c), c);
    }
}

Cs_Constraint* ConstraintTextIndex::Find(const std::string& text) const {
    const std::string key = Key(text);
    const auto canonical = byCanonical_.find(key);
    if (canonical != byCanonical_.end())
        return canonical->second;
    const auto source = bySource_.find(key);
    return source == bySource_.end() ? nullptr : source->second;
}

} // namespace Engine
} // namespace VorC
