// Comparison and tokenizing modes shared by every string operation of the platform.
#pragma once
#include <cstddef>

namespace Port {

// How two strings are compared. Values are fixed: interfaces pass them as numbers.
//   0 byte-exact; 1 ASCII case-insensitive; 2 case-insensitive natural order (digit
//   runs compared by value, so d<2> < d<10>); 3 natural order with ties broken by byte
//   order, a total order (equal only when identical). Any other value behaves as 0.
enum CompareType : int {
    CT_EXACT = 0,
    CT_NOCASE = 1,
    CT_NATURAL_NOCASE = 2,
    CT_NATURAL = 3,
};

// How NextTokenRange treats separators: 0 collapses runs of separators (no empty
// tokens), 1 keeps every field, empty ones included.
enum ParseType : int {
    PT_COLLAPSE = 0,
    PT_KEEP_EMPTY = 1,
};

int CompareText(const char* a, std::size_t aLen, const char* b, std::size_t bLen, int type);

} // namespace Port
