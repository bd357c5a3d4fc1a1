#include "design/ConstraintTextIndex.h"
#include "Cs/Cs_ConstraintSourceInfo.h"
#include "design/TimingIndex.h"

namespace VorC {
namespace Engine {

std::string ConstraintTextIndex::Key(std::string text) {
    if (text.find(';') == std::string::npos)
        text += ';';
    return TimingIndex::Key(std::move(text));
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
