// The cell kind table and the clock pin rule.
#include "CellKinds.h"

#include <gtest/gtest.h>

namespace {

using NetFlat::BlockKind;

// Internal cell names starting with '$' map by family, with their many parameter spellings, as do
// several primitive sets. A name that is unknown, empty or only a prefix of a known family, such
// as "$me", gives Other, and so does "$print", though it starts with '$'.
TEST(CellKinds, MapsInternalCellsAndToolchainPrimitivesToKinds) {
    struct Row {
        const char* type;
        BlockKind kind;
    } rows[] = {
        {"$_DFF_P_", BlockKind::FF},       {"$_DFF_NP0_", BlockKind::FF},
        {"$_SDFFE_PP0P_", BlockKind::FF},  {"$_ALDFF_PP_", BlockKind::FF},
        {"$_DFFSR_PPP_", BlockKind::FF},   {"$dff", BlockKind::FF},
        {"$_DLATCH_P_", BlockKind::Latch}, {"$dlatch", BlockKind::Latch},
        {"$_SR_PP_", BlockKind::Latch},    {"$mem", BlockKind::RAM},
        {"$mem_v2", BlockKind::RAM},       {"$memwr_v2", BlockKind::RAM},
        {"$mul", BlockKind::Mult},         {"$macc", BlockKind::DSP},
        {"$_AND_", BlockKind::Logic},      {"$lut", BlockKind::Logic},
        {"$alu", BlockKind::Logic},        {"SB_DFF", BlockKind::FF},
        {"SB_RAM40_4K", BlockKind::RAM},   {"SB_IO", BlockKind::Pad},
        {"SB_MAC16", BlockKind::DSP},      {"SB_LUT4", BlockKind::Logic},
        {"TRELLIS_FF", BlockKind::FF},     {"TRELLIS_IO", BlockKind::Pad},
        {"DP16KD", BlockKind::RAM},        {"MULT18X18D", BlockKind::Mult},
        {"ALU54B", BlockKind::DSP},        {"LUT4", BlockKind::Logic},
        {"DFFPOSX1", BlockKind::FF},       {"LATCH", BlockKind::Latch},
        {"$print", BlockKind::Other},      {"$scopeinfo", BlockKind::Other},
        {"my_block", BlockKind::Other},    {"", BlockKind::Other},
        {"$me", BlockKind::Other},
    };
    // The type is streamed into each failure so the failing row can be identified.
    for (const Row& row : rows)
        EXPECT_EQ(NetFlat::CellKindOf(row.type), row.kind) << row.type;
}

// Only FF, Latch and RAM pins can be clocks. For a flip-flop, "C", "CLK", "clk" and "CLKA" are
// clocks, but "CK" and lower-case "c" are not, so the rule goes by name, not by a case-insensitive
// prefix. "E" is a clock on a latch but not on a flip-flop, and the empty name is never a clock.
TEST(CellKinds, ClockPinsAreThoseOfFlipFlopsLatchesAndMemories) {
    struct Row {
        BlockKind kind;
        const char* pin;
        bool clock;
    } rows[] = {
        {BlockKind::FF, "C", true},       {BlockKind::FF, "CLK", true},
        {BlockKind::FF, "clk", true},     {BlockKind::FF, "CLKA", true},
        {BlockKind::RAM, "RD_CLK", true}, {BlockKind::RAM, "WR_CLK", true},
        {BlockKind::RAM, "RCLK", true},   {BlockKind::FF, "D", false},
        {BlockKind::FF, "E", false},      {BlockKind::FF, "CE", false},
        {BlockKind::FF, "CK", false},     {BlockKind::FF, "c", false},
        {BlockKind::Latch, "E", true},    {BlockKind::Latch, "EN", true},
        {BlockKind::Latch, "D", false},   {BlockKind::Logic, "CLK", false},
        {BlockKind::DSP, "CLK", false},   {BlockKind::Macro, "clk", false},
        {BlockKind::Pad, "C", false},     {BlockKind::FF, "", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NetFlat::IsClockPin(row.kind, row.pin), row.clock)
            << NetFlat::KindName(row.kind) << " pin " << row.pin;
}

} // namespace
