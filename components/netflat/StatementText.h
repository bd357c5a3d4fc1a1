// Canonical statement texts for new constraints: keywords in upper case, every name quoted,
// one blank between tokens, units apart from numbers. The constraints engine writes a new
// constraint as such a text and reads it back through the format's own reader, so a new
// constraint is exactly what reading its statement from a file would give.
#pragma once
#include "Cs/Cs_UnitValue.h"

#include <string>
#include <vector>

namespace NetFlat {

class StatementText {
public:
    // A name in quotes; false when the name cannot be written (empty, or holds a quote).
    static bool Quote(const std::string& name, std::string& out);
    // "10 ns", "50%", "85 C"; the number in its shortest exact form.
    static std::string Value(const Cs_UnitValue& value);
    static std::string Number(double number);
    // The group keyword of a FROM:TO end: "FF" gives "FFS", "PAD" "PADS" and so on; any
    // other text is a user group and comes back quoted. Empty on a name that cannot be written.
    static std::string PathEnd(const std::string& kindOrGroup);
    // The keyword of a design-object kind code ("FFS" for 3); "PADS" for unknown codes.
    static const char* ObjectKindWord(int code);
    // THRU points from a list text: separated by blanks, commas or semicolons; quotes kept
    // together.
    static std::vector<std::string> SplitList(const std::string& text);
    // The key of an INIT line: "INIT", "INIT_0A", "INITP_1F".
    static std::string InitKey(bool parity, const std::string& address);
};

} // namespace NetFlat
