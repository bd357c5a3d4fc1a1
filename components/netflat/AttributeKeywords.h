// The attribute keywords an object statement may carry, and the nearest one to a misspelling.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace NetFlat {

class AttributeKeywords {
public:
    // In upper case; "INIT_xx" and "INITP_xx" stand for their numbered forms.
    static const std::vector<std::string>& All();
    // Letter case aside; INIT_00 to INIT_FF and INITP_00 to INITP_FF included.
    static bool IsKnown(std::string_view key);
    // The known keyword fewest letter edits away, letter case aside.
    static std::string Nearest(std::string_view key);
};

} // namespace NetFlat
