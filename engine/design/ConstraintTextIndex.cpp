#include "design/ConstraintTextIndex.h"
#include "Cs/Cs_ConstraintSourceInfo.h"
#include "Cs_Text.h"
#include "Ucf_Parser.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace VorC {
namespace Engine {

// The words of the text, one blank apart, in lower case: runs of blanks, blanks beside "=",
// "|" and ";", quotes around a name that needs none, a final ";" and the letter case count
// for nothing.
std::string ConstraintTextIndex::Key(std::string text) {
    std::vector<Ucf::Token> tokens;
    Ucf::Tokenize(text, tokens);
    std::string key;
    key.reserve(text.size() + 1);
    for (const Ucf::Token& t : tokens) {
        if (!key.empty())
            key += ' ';
        const bool quoted =
            t.kind == Ucf::Token::Kind::Quoted &&
            (t.text.empty() || !std::all_of(t.text.begin(), t.text.end(), Ucf::IsBareChar));
        if (quoted)
            key += '"';
        for (char c : t.text)
            key += CsText::LowerAscii(c);
        if (quoted)
            key += '"';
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
