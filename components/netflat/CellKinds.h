// What kind of block a leaf cell type is: the synthesis tool's internal cell types and the
// primitives of the open toolchains' device libraries. The table is in docs/netlist.md.
#pragma once

#include <cstdint>
#include <string_view>

namespace NetFlat {

// Macro is a hierarchical instance; Pad a top-level port bit.
enum class BlockKind : uint8_t { Logic, FF, Latch, RAM, Pad, Mult, DSP, Macro, Other };

// The kind of a leaf cell; a type found nowhere in the table is Other.
BlockKind CellKindOf(std::string_view type);

// "LOGIC", "FF", "LATCH", "RAM", "PAD", "MULT", "DSP", "MACRO" or "OTHER".
const char* KindName(BlockKind kind);

// Whether a pin of a cell of that kind is its clock. Only flip-flops, latches and memories
// have one: a pin named C, or whose name begins or ends with CLK in any letter case (CLK,
// clk, RD_CLK, CLKA); a latch's gate (E, EN) counts as its clock too.
bool IsClockPin(BlockKind kind, std::string_view pin);

} // namespace NetFlat
