/*
 * Classifies a leaf cell type name into a BlockKind, gives each kind a printable name, and decides
 * which pins of a cell act as its clock. CellKindOf first looks the whole name up by binary search
 * in a sorted table, and only then tries an ordered list of name prefixes. Anything that matches
 * neither is Other. IsClockPin answers only for flip-flops, latches and memories, using pin-name
 * patterns.
 */
#include "CellKinds.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace NetFlat {

namespace {

// One table row, pairing a cell type name with its kind. The rows are constexpr, so the names are
// string_view literals.
struct Entry {
    std::string_view type;
    BlockKind kind;
};

// These short aliases keep the table rows narrow.
constexpr BlockKind FF = BlockKind::FF;
constexpr BlockKind Latch = BlockKind::Latch;
constexpr BlockKind RAM = BlockKind::RAM;
constexpr BlockKind Logic = BlockKind::Logic;
constexpr BlockKind Pad = BlockKind::Pad;
constexpr BlockKind Mult = BlockKind::Mult;
constexpr BlockKind DSP = BlockKind::DSP;

// Whole type names, sorted for binary search.
constexpr Entry kExact[] = {
    {"$add", Logic},
    {"$adff", FF},
    {"$adffe", FF},
    {"$adlatch", Latch},
    {"$aldff", FF},
    {"$aldffe", FF},
    {"$alu", Logic},
    {"$and", Logic},
    {"$bmux", Logic},
    {"$bweqx", Logic},
    {"$bwmux", Logic},
    {"$concat", Logic},
    {"$demux", Logic},
    {"$dff", FF},
    {"$dffe", FF},
    {"$dffsr", FF},
    {"$dffsre", FF},
    {"$div", Logic},
    {"$divfloor", Logic},
    {"$dlatch", Latch},
    {"$dlatchsr", Latch},
    {"$eq", Logic},
    {"$eqx", Logic},
    {"$fa", Logic},
    {"$ff", FF},
    {"$ge", Logic},
    {"$gt", Logic},
    {"$lcu", Logic},
    {"$le", Logic},
    {"$lt", Logic},
    {"$lut", Logic},
    {"$macc", DSP},
    {"$mem", RAM},
    {"$mem_v2", RAM},
    {"$meminit", RAM},
    {"$meminit_v2", RAM},
    {"$memrd", RAM},
    {"$memrd_v2", RAM},
    {"$memwr", RAM},
    {"$memwr_v2", RAM},
    {"$mod", Logic},
    {"$modfloor", Logic},
    {"$mul", Mult},
    {"$mux", Logic},
    {"$ne", Logic},
    {"$neg", Logic},
    {"$nex", Logic},
    {"$not", Logic},
    {"$or", Logic},
    {"$pmux", Logic},
    {"$pos", Logic},
    {"$pow", Logic},
    {"$sdff", FF},
    {"$sdffce", FF},
    {"$sdffe", FF},
    {"$shift", Logic},
    {"$shiftx", Logic},
    {"$shl", Logic},
    {"$shr", Logic},
    {"$slice", Logic},
    {"$sop", Logic},
    {"$sr", Latch},
    {"$sshl", Logic},
    {"$sshr", Logic},
    {"$sub", Logic},
    {"$tribuf", Logic},
    {"$xnor", Logic},
    {"$xor", Logic},
    {"ALU54B", DSP},
    {"CCU2C", Logic},
    {"DP16KD", RAM},
    {"L6MUX21", Logic},
    {"LUT4", Logic},
    {"MULT18X18D", Mult},
    {"PDPW16KD", RAM},
    {"PFUMX", Logic},
    {"SB_CARRY", Logic},
    {"SB_GB", Logic},
    {"SB_GB_IO", Pad},
    {"SB_IO", Pad},
    {"SB_IO_I3C", Pad},
    {"SB_IO_OD", Pad},
    {"SB_LUT4", Logic},
    {"SB_MAC16", DSP},
    {"SB_RAM40_4K", RAM},
    {"SB_RAM40_4KNR", RAM},
    {"SB_RAM40_4KNRNW", RAM},
    {"SB_RAM40_4KNW", RAM},
    {"SB_SPRAM256KA", RAM},
    {"TRELLIS_DPR16X4", RAM},
    {"TRELLIS_FF", FF},
    {"TRELLIS_IO", Pad},
};

// Families of types, tried in order after the whole names: the fine-grained gates of the
// synthesis tool and the flip-flops and latches of generic cell libraries.
constexpr Entry kPrefixes[] = {
    {"$_DFF", FF},       {"$_SDFF", FF},   {"$_ALDFF", FF}, {"$_FF_", FF},
    {"$_DLATCH", Latch}, {"$_SR_", Latch}, {"$_", Logic},   {"$reduce_", Logic},
    {"$logic_", Logic},  {"SB_DFF", FF},   {"DFF", FF},     {"DLATCH", Latch},
    {"LATCH", Latch},
};

// The test uses strict less-than, so a duplicate name fails it as well as an out-of-order one.
// Because it is constexpr, the check below runs at compile time.
constexpr bool IsSorted(const Entry* begin, const Entry* end) {
    for (const Entry* e = begin; e + 1 < end; ++e)
        if (!(e->type < (e + 1)->type))
            return false;
    return true;
}
// The binary search in CellKindOf depends on this order. A row inserted out of place stops the
// build instead of silently going unfound.
static_assert(IsSorted(std::begin(kExact), std::end(kExact)), "kExact must stay sorted");

bool BeginsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix compares unequal
    // rather than throwing.
    return text.substr(0, prefix.size()) == prefix;
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Compares letter by letter through toupper, so "clk" and "CLK" are equal. Texts of different
    // lengths are never equal.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

BlockKind CellKindOf(std::string_view type) {
    const auto* end = std::end(kExact);
    // lower_bound returns the first row not less than the type, so the test below must still
    // confirm that the name is equal. Matching is case sensitive.
    const auto* found =
        std::lower_bound(std::begin(kExact), end, type,
                         [](const Entry& e, std::string_view t) { return e.type < t; });
    if (found != end && found->type == type)
        return found->kind;
    // The prefixes are tried in table order and the first one that matches wins. That is why
    // "$_DFF_P_" reaches "$_DFF" (FF) before the catch-all "$_" (Logic). Whole names come first,
    // so "$dff" never reaches this loop.
    for (const Entry& family : kPrefixes)
        if (BeginsWith(type, family.type))
            return family.kind;
    return BlockKind::Other;
}

const char* KindName(BlockKind kind) {
    switch (kind) {
    case BlockKind::Logic:
        return "LOGIC";
    case BlockKind::FF:
        return "FF";
    case BlockKind::Latch:
        return "LATCH";
    case BlockKind::RAM:
        return "RAM";
    case BlockKind::Pad:
        return "PAD";
    case BlockKind::Mult:
        return "MULT";
    case BlockKind::DSP:
        return "DSP";
    case BlockKind::Macro:
        return "MACRO";
    case BlockKind::Other:
        // Other leaves the switch and shares the fallback return with any value outside the
        // enumerators.
        break;
    }
    return "OTHER";
}

bool IsClockPin(BlockKind kind, std::string_view pin) {
    if (kind != BlockKind::FF && kind != BlockKind::Latch && kind != BlockKind::RAM)
        return false;
    // A latch's gate counts as its clock. This holds only for latches, so an FF pin named E is not
    // a clock.
    if (kind == BlockKind::Latch && (pin == "E" || pin == "EN"))
        return true;
    constexpr std::string_view clk = "CLK";
    // The literal 3 is the length of clk. An empty pin or a two-letter pin fails both size checks,
    // and "C" is then caught only by the exact, case-sensitive comparison.
    const bool begins = pin.size() >= clk.size() && SameLetters(pin.substr(0, 3), clk);
    const bool ends = pin.size() >= clk.size() && SameLetters(pin.substr(pin.size() - 3), clk);
    return pin == "C" || begins || ends;
}

} // namespace NetFlat
