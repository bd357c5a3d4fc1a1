// What kind of block a cell type is: the internal cell types of the synthesis tool and the
// primitives of the open toolchains' device libraries.
#pragma once
#include <cstdint>
#include <string_view>

namespace NetFlat {

enum class BlockKind : uint8_t { Logic, FF, Latch, RAM, Pad, Mult, DSP, Macro, Other };

BlockKind CellKindOf(std::string_view type);
// "LOGIC", "FF", "LATCH", "RAM", "PAD", "MULT", "DSP", "MACRO" or "OTHER".
const char* KindName(BlockKind kind);
// Whether a pin of a cell of that kind is its clock: C, CLK, or a name that begins or ends
// with CLK (letter case ignored), on flip-flops and memories.
bool IsClockPin(BlockKind kind, std::string_view pin);

} // namespace NetFlat
