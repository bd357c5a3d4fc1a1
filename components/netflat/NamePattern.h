// Name patterns of the netlist: '*' any run of characters (including '/'), '?' one character.
#pragma once
#include <string_view>

namespace NetFlat {

// Case-sensitive; an empty pattern matches every name. Linear in practice: a '*' never
// backtracks further than the last '*'.
bool MatchNamePattern(std::string_view pattern, std::string_view name);

} // namespace NetFlat
