// The constraints of a design by their text, for lookups by a statement as a user writes it:
// by the canonical form first, then by the text the constraint was read from.
#pragma once
#include "Cs/Cs_Collections.h"

#include <string>
#include <unordered_map>

namespace VorC {
namespace Engine {

class ConstraintTextIndex {
public:
    explicit ConstraintTextIndex(const Cs_ConstraintCollection& all);

    // Of several with the same text, the first in the collection's order; null for none.
    // Texts compare without regard to ASCII case, blank space, quotes around names that need
    // none, and a final ";".
    Cs_Constraint* Find(const std::string& text) const;
    // The key of a text, and those of a constraint's canonical and source texts: equal keys
    // are equal texts.
    static std::string Key(std::string text);
    static std::string CanonicalKey(const Cs_Constraint& constraint);
    static std::string SourceKey(const Cs_Constraint& constraint);

private:
    std::unordered_map<std::string, Cs_Constraint*> byCanonical_;
    std::unordered_map<std::string, Cs_Constraint*> bySource_;
};

} // namespace Engine
} // namespace VorC
