// Netlist object names as constraints spell and select them: wildcards ("u_core/*", "d<?>")
// and the two spellings of a bit, "d[3]" and "d<3>".
#pragma once

#include <string>
#include <string_view>

namespace Port {

// '[' and ']' as '<' and '>', the spelling bits are compared in; every other character as is.
inline char AngledBit(char c) {
    return c == '[' ? '<' : c == ']' ? '>' : c;
}

// The name with every bit spelled with angle brackets.
std::string BitsAngled(std::string_view name);

// Whether a name holds a wildcard, so that it is matched rather than looked up.
inline bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// True when name matches pattern: '*' matches any run of characters (including '/'),
// '?' exactly one; everything else matches itself, case-sensitively. An empty pattern
// matches only the empty name. Linear in the lengths, whatever the pattern.
bool MatchWildcards(std::string_view pattern, std::string_view name);

// MatchWildcards, but an empty pattern matches every name.
bool MatchNamePattern(std::string_view pattern, std::string_view name);

// MatchNamePattern with '[' and ']' the same as '<' and '>' on both sides, so "d[3]" matches
// "d<3>"; it copies neither text.
bool MatchBitPattern(std::string_view pattern, std::string_view name);

} // namespace Port
