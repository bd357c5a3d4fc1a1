// Wildcard matching of netlist object names, as constraints select them ("u_core/*", "d<?>").
#pragma once

#include <string>
#include <string_view>

namespace NetFlat {

// True when name matches pattern: '*' matches any run of characters (including '/'),
// '?' exactly one; everything else matches itself, case-sensitively. An empty pattern
// matches every name. Linear in the lengths, whatever the pattern.
bool MatchNamePattern(std::string_view pattern, std::string_view name);

// The name with every '[' and ']' turned into '<' and '>', so "d[3]" and "d<3>" compare equal.
std::string AngledBitSpelling(std::string_view name);

} // namespace NetFlat
