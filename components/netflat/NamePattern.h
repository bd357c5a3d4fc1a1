// Wildcard matching of netlist object names, as constraints select them ("u_core/*", "d<?>").
#pragma once

#include <string>
#include <string_view>

namespace NetFlat {

// True when name matches pattern: '*' matches any run of characters (including '/'),
// '?' exactly one; everything else matches itself, case-sensitively. An empty pattern
// matches every name. Linear in the lengths, whatever the pattern.
bool MatchNamePattern(std::string_view pattern, std::string_view name);

// MatchNamePattern with '[' and ']' the same as '<' and '>' on both sides, so "d[3]" matches
// "d<3>"; it copies neither text.
bool MatchBitPattern(std::string_view pattern, std::string_view name);

} // namespace NetFlat
