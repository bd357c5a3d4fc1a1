// Pieces of canonical UCF text shared by the constraint kinds.
#pragma once
#include "Cs/Cs_ResSpec.h"

#include <string>
#include <string_view>

namespace CsText {

// Keywords and unit words are ASCII, so their case folds without the locale. Inline: the
// reader compares every word of a file this way.
inline char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// "name" with the quotes of the canonical form.
std::string Quote(const std::string& name);
// NET "x" for an object type name, "" for anything else.
std::string Object(const Cs_ResSpec* target);
// The canonical text of a number: no trailing zeros ("10", "2.5", "0.001").
std::string Number(double value);
// A group or object reference as written after FROM, TO, PERIOD...: "name".
std::string Reference(const Cs_ResSpec* spec);

} // namespace CsText
