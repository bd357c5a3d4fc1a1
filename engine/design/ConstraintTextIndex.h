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
    // Texts compare without regard to ASCII case and to a missing final ";".
    Cs_Constraint* Find(const std::string& text) const;
    static std::string Key(std::string text);

private:
    std::unordered_map<std::string, Cs_Constraint*> byCanonical_;
    std::unordered_map<std::string, Cs_Constraint*> bySource_;
};

} // namespace Engine
} // namespace VorC
