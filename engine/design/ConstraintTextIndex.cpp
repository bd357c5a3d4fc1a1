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

ConstraintTextIndex::ConstraintTextIndex(const Cs_ConstraintCollection& all) {
    for (Cs_Constraint* c : all) {
        // Compared as C strings, as the lookup's pass compares them.
        byCanonical_.emplace(Key(c->GetFormattedString("UCF").c_str()), c);
        const Cs_ConstraintSourceInfo* source = c->GetSourceInfo();
        const char* original = source ? source->GetAttrib(Cs_ConstraintSourceInfo::SRC_TEXT) : "";
        bySource_.emplace(Key(original ? original : ""), c);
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
