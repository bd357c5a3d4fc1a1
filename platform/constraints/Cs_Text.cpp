/*
 * Builds the canonical text pieces shared by the constraint kinds: quoted names, object references
 * by keyword, and numbers. Object and Reference tell a spec's kind apart with dynamic_cast and
 * return an empty string for any kind they do not handle.
 */
#include "Cs_Text.h"

#include <cstdio>

namespace CsText {

std::string Quote(const std::string& name) {
    return "\"" + name + "\"";
}

std::string Object(const Cs_ResSpec* target) {
    auto* named = dynamic_cast<const Cs_ResSpec_TypeName*>(target);
    if (!named)
        return std::string();
    const std::string keyword = named->GetDesObjTypeName();
    // Only these four keywords yield text; any other type name gives "".
    if (keyword != "NET" && keyword != "INST" && keyword != "PIN" && keyword != "TIMEGRP")
        return std::string();
    return keyword + " " + Quote(named->GetMatchName());
}

std::string Number(double value) {
    char text[64];
    // %.12g drops trailing zeros, so 2.50 becomes "2.5".
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

std::string Reference(const Cs_ResSpec* spec) {
    // An empty match name quotes the type name instead.
    if (auto* named = dynamic_cast<const Cs_ResSpec_TypeName*>(spec))
        return Quote(named->GetMatchName()[0] ? named->GetMatchName() : named->GetDesObjTypeName());
    if (auto* other = dynamic_cast<const Cs_ResSpec_Constraint*>(spec))
        return Quote(other->GetConstraintName());
    return std::string();
}

} // namespace CsText
