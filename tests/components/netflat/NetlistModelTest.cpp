// The design model built by hand: names, lookups in both bit spellings, properties and the
// block tree.
#include "NetlistModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace NetFlat;

// Bundles the finished design with the indices Build got back for each block and net, so the tests
// can check lookups against them.
struct Built {
    Design design;
    uint32_t core = 0, reg = 0, pad = 0;
    uint32_t bus3 = 0, literal = 0, angled = 0;
};

// The name pieces appended since the previous add become the name of the next block or net, so the
// name goes in before AddBlock.
uint32_t AddNamed(Design& d, const char* name, const BlockSpec& spec) {
    d.AppendName(name);
    return d.AddBlock(spec);
}

// top: a pad "data<3>", an instance "u_core" of "sub" holding one flip-flop "u_core/r".
Built Build() {
    Built b;
    Design& d = b.design;
    d.SetTopName("top");
    d.AppendName("data");
    d.AppendBitIndex(3);
    // AppendName("data") then AppendBitIndex(3) reads back as "data<3>"; the pad gets property set
    // 0, and the property test finds no LOC on it.
    b.pad = d.AddBlock({BlockKind::Pad, d.InternType("PAD"), -1, 0, true, PadDirection::In});
    // Properties go into an open set that ClosePropertySet closes and numbers; this one set is
    // given to both u_core and the net bus3, which is why that net also reports LOC.
    d.AddProperty("LOC", "P12");
    const uint32_t instanceProperties = d.ClosePropertySet();
    // The trailing true matches the USER_VISIBLE TRUE the property test expects for u_core and the
    // pad; the flip-flop, built without it, reports none.
    b.core = AddNamed(d, "u_core",
                      {BlockKind::Macro, d.InternType("sub"), -1, instanceProperties, true});
    // Appending the core's own name and a slash before "r" makes the flip-flop read back as
    // "u_core/r"; FindBlock does not find it as plain "r".
    d.AppendBlockName(b.core);
    d.AppendNameChar('/');
    d.AddProperty("src", "sub.v:4.5-6.8");
    d.AddProperty("INIT", "1'0");
    const uint32_t regProperties = d.ClosePropertySet();
    b.reg = AddNamed(d, "r", {BlockKind::FF, d.InternType("$_DFF_P_"), b.core, regProperties});
    // Children are given as a half-open range of block indices, here just reg.
    d.SetBlockChildren(b.core, b.reg, b.reg + 1);

    d.AppendName("data");
    d.AppendBitIndex(3);
    // The kind is a bit set: OR-ing Pad and Clock makes both NetIsPad and NetIsClock true for this
    // one net.
    b.bus3 = d.AddNet(uint8_t(NetKind::Pad) | uint8_t(NetKind::Clock), PadDirection::In,
                      instanceProperties);
    // Two nets whose names differ only in bit spelling, so the lookup test can tell an exact match
    // from a translated one.
    d.AppendName("mem[2]");
    b.literal = d.AddNet(0, PadDirection::None, 0);
    d.AppendName("mem<2>");
    b.angled = d.AddNet(0, PadDirection::None, regProperties);
    // This name becomes an extra name of bus3 rather than a new net, so NetCount stays 3 and
    // NetAliasCount is 1.
    d.AppendName("u_core/d<3>");
    d.AddNetAlias(b.bus3);
    std::string error;
    // Every test reads the design only after Finish; when it returns false the message is in
    // error.
    EXPECT_TRUE(d.Finish(error)) << error;
    return b;
}

TEST(NetlistModel, NamesKindsAndTreeReadBackAsBuilt) {
    const Built b = Build();
    const Design& d = b.design;
    EXPECT_EQ(d.TopName(), "top");
    ASSERT_EQ(d.BlockCount(), 3u);
    ASSERT_EQ(d.NetCount(), 3u);
    EXPECT_EQ(d.NetAliasCount(), 1u);
    EXPECT_EQ(d.BlockName(b.pad), "data<3>");
    EXPECT_EQ(d.BlockName(b.reg), "u_core/r");
    EXPECT_EQ(d.BlockType(b.reg), "$_DFF_P_");
    EXPECT_EQ(d.BlockType(b.core), "sub");
    EXPECT_EQ(d.GetBlockKind(b.core), BlockKind::Macro);
    EXPECT_EQ(d.BlockParent(b.core), -1);
    EXPECT_EQ(d.BlockParent(b.reg), int64_t(b.core));
    const auto children = d.BlockChildren(b.core);
    EXPECT_EQ(std::vector<uint32_t>(children.first, children.second), std::vector<uint32_t>{b.reg});
    // A block without children gets an empty range, first equal to second.
    EXPECT_EQ(d.BlockChildren(b.reg).first, d.BlockChildren(b.reg).second);
    EXPECT_EQ(d.NetName(b.bus3), "data<3>");
    EXPECT_TRUE(d.NetIsPad(b.bus3));
    EXPECT_TRUE(d.NetIsClock(b.bus3));
    EXPECT_FALSE(d.NetIsPad(b.literal));
    EXPECT_FALSE(d.NetIsClock(b.angled));
    // The count includes storage beyond the object itself, so it is larger than sizeof(Design)
    // once anything has been added.
    EXPECT_GT(d.MemoryBytes(), sizeof(Design));
}

TEST(NetlistModel, FindsNamesExactlyFirstThenInTheOtherBitSpelling) {
    const Built b = Build();
    const Design& d = b.design;
    struct Row {
        const char* name;
        std::optional<uint32_t> net;
    } nets[] = {
        {"data<3>", b.bus3},       {"data[3]", b.bus3},    {"u_core/d<3>", b.bus3},
        {"u_core/d[3]", b.bus3},   {"mem[2]", b.literal},  {"mem<2>", b.angled},
        {"data<4>", std::nullopt}, {"data", std::nullopt}, {"", std::nullopt},
        {"DATA<3>", std::nullopt},
    };
    // Exact names win: "mem[2]" and "mem<2>" each find their own net, and only a name with no
    // exact match is tried in the other spelling, so "data[3]" and "u_core/d[3]" reach bus3.
    // Matching is case sensitive and needs the bit index.
    for (const Row& row : nets)
        EXPECT_EQ(d.FindNet(row.name), row.net) << row.name;
    struct BlockRow {
        const char* name;
        std::optional<uint32_t> block;
    } blocks[] = {
        {"u_core", b.core}, {"u_core/r", b.reg},       {"data[3]", b.pad},
        {"data<3>", b.pad}, {"u_core/", std::nullopt}, {"r", std::nullopt},
    };
    // Blocks are found only by their full path: "r" and the bare prefix "u_core/" match nothing,
    // while the pad is found in either spelling.
    for (const BlockRow& row : blocks)
        EXPECT_EQ(d.FindBlock(row.name), row.block) << row.name;
}

TEST(NetlistModel, PropertiesAreTheDerivedOnesThenTheStoredOnes) {
    const Built b = Build();
    const Design& d = b.design;
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Collects the pairs in the order the callback sees them, so the comparisons below check order
    // as well as content.
    auto blockProperties = [&](uint32_t block) {
        Pairs all;
        d.ForEachBlockProperty(
            block, [&](std::string_view n, std::string_view v) { all.emplace_back(n, v); });
        return all;
    };
    // Derived properties come first, CELL_TYPE and KIND, then PAD_DIRECTION for a pad and
    // USER_VISIBLE when set, and after them the stored ones in the order they were added.
    EXPECT_EQ(
        blockProperties(b.reg),
        (Pairs{
            {"CELL_TYPE", "$_DFF_P_"}, {"KIND", "FF"}, {"src", "sub.v:4.5-6.8"}, {"INIT", "1'0"}}));
    EXPECT_EQ(blockProperties(b.pad), (Pairs{{"CELL_TYPE", "PAD"},
                                             {"KIND", "PAD"},
                                             {"PAD_DIRECTION", "IN"},
                                             {"USER_VISIBLE", "TRUE"}}));
    // Four: CELL_TYPE, KIND and USER_VISIBLE derived, plus the stored LOC.
    EXPECT_EQ(blockProperties(b.core).size(), 4u);

    struct Row {
        uint32_t block;
        const char* name;
        std::optional<std::string_view> value;
    } rows[] = {
        {b.core, "KIND", "MACRO"},
        {b.core, "USER_VISIBLE", "TRUE"},
        {b.core, "LOC", "P12"},
        {b.core, "CELL_TYPE", "sub"},
        {b.reg, "USER_VISIBLE", std::nullopt},
        {b.reg, "INIT", "1'0"},
        {b.reg, "PAD_DIRECTION", std::nullopt},
        {b.pad, "PAD_DIRECTION", "IN"},
        {b.pad, "LOC", std::nullopt},
        {b.reg, "init", std::nullopt},
    };
    // One lookup sees derived and stored names alike, is case sensitive ("init" finds nothing),
    // and gives nullopt for a derived property that does not apply to the block.
    for (const Row& row : rows)
        EXPECT_EQ(d.BlockProperty(row.block, row.name), row.value)
            << d.BlockName(row.block) << " " << row.name;

    // A net's PAD_DIRECTION comes from the direction given to AddNet, and its other properties
    // from the set passed there.
    EXPECT_EQ(d.NetProperty(b.bus3, "PAD_DIRECTION"), std::string_view("IN"));
    EXPECT_EQ(d.NetProperty(b.bus3, "LOC"), std::string_view("P12"));
    EXPECT_EQ(d.NetProperty(b.literal, "PAD_DIRECTION"), std::nullopt);
    EXPECT_EQ(d.NetProperty(b.angled, "src"), std::string_view("sub.v:4.5-6.8"));
    Pairs netProperties;
    d.ForEachNetProperty(
        b.bus3, [&](std::string_view n, std::string_view v) { netProperties.emplace_back(n, v); });
    EXPECT_EQ(netProperties, (Pairs{{"PAD_DIRECTION", "IN"}, {"LOC", "P12"}}));
}

// Design::Empty answers every lookup with nothing, even for the empty name.
TEST(NetlistModel, AnEmptyDesignHasNothingToFind) {
    const Design d = Design::Empty();
    EXPECT_EQ(d.NetCount(), 0u);
    EXPECT_EQ(d.BlockCount(), 0u);
    EXPECT_EQ(d.TopName(), "");
    EXPECT_FALSE(d.FindNet("clk"));
    EXPECT_FALSE(d.FindBlock(""));
}

} // namespace
