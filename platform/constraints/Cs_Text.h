// Pieces of canonical UCF text shared by the constraint kinds.
#pragma once
#include "Cs/Cs_ResSpec.h"

#include <string>

namespace CsText {

// "name" with the quotes of the canonical form.
std::string Quote(const std::string& name);
// NET "x" for an object type name, "" for anything else.
std::string Object(const Cs_ResSpec* target);
// The canonical text of a number: no trailing zeros ("10", "2.5", "0.001").
std::string Number(double value);
// A group or object reference as written after FROM, TO, PERIOD...: "name".
std::string Reference(const Cs_ResSpec* spec);

} // namespace CsText
