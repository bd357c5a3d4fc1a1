// Every name the netlist gives a net, on designs made by yosys from tests/data/netnames: constant
// and undriven output ports, two ports carrying one signal, a signal named at three levels, and
// the same design hierarchical and flattened.
#include "TestSupport.h"
#include "YosysReader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace NetFlat;
using VorT::Repo;

Design LoadNaming(const std::string& file) {
    Design design;
    std::string error;
    EXPECT_TRUE(ReadYosysJson(Repo() + "/tests/data/netnames/" + file, design, error)) << error;
    return design;
}

// Each visible name (canonical or alias) to the canonical name of its net.
std::map<std::string, std::string> VisibleNames(const Design& d) {
    std::map<std::string, std::string> names;
    for (uint32_t n = 0; n < d.NetCount(); ++n)
        d.ForEachNetName(n, [&](std::string_view name) {
            if (name.find('$') == std::string_view::npos)
                names[std::string(name)] = std::string(d.NetName(n));
        });
    return names;
}

TEST(NetNames, EveryTopPortBitIsANetOfItsOwnName) {
    const Design d = LoadNaming("naming.json");
    // D is tied to a constant, U is undriven (yosys writes "x"), clk_out carries clk.
    const struct {
        const char* name;
        const char* canonical;
        PadDirection direction;
    } rows[] = {
        {"D<0>", "D<0>", PadDirection::Out},
        {"D[7]", "D<7>", PadDirection::Out},
        {"U<1>", "U<1>", PadDirection::Out},
        {"U<0>", "U<0>", PadDirection::Out},
        // One net with an input and an output pad.
        {"clk", "clk", PadDirection::InOut},
        {"clk_out", "clk", PadDirection::InOut},
        {"sum<7>", "sum<7>", PadDirection::Out},
    };
    for (const auto& row : rows) {
        const auto net = d.FindNet(row.name);
        ASSERT_TRUE(net) << row.name;
        EXPECT_EQ(d.NetName(*net), row.canonical) << row.name;
        EXPECT_TRUE(d.NetIsPad(*net)) << row.name;
        EXPECT_EQ(d.NetPadDirection(*net), row.direction) << row.name;
    }
    // Each constant bit is its own net, not one net for all of them.
    EXPECT_NE(*d.FindNet("D<0>"), *d.FindNet("D<1>"));
    EXPECT_TRUE(d.FindBlock("D<0>")) << "the pad itself";
}

TEST(NetNames, ASignalNamedAtThreeLevelsKeepsTheTopNameAndTheOthersAsAliases) {
    const Design d = LoadNaming("naming.json");
    const auto net = d.FindNet("sum<7>");
    ASSERT_TRUE(net);
    std::vector<std::string> names;
    d.ForEachNetName(*net, [&](std::string_view name) { names.emplace_back(name); });
    const std::vector<std::string> expected{"sum<7>", "u_core/acc<7>", "u_core/u_reg/q<7>"};
    EXPECT_EQ(names, expected);
    const auto [first, end] = d.NetAliases(*net);
    for (uint32_t alias = first; alias < end; ++alias)
        EXPECT_EQ(d.NetOfAlias(alias), *net) << d.NetAliasName(alias);
    // The clock has one name per level and the output port that passes it on.
    std::set<std::string> clock;
    d.ForEachNetName(*d.FindNet("clk"), [&](std::string_view name) { clock.emplace(name); });
    EXPECT_EQ(clock, (std::set<std::string>{"clk", "clk_out", "u_core/clk", "u_core/u_reg/clk"}));
}

TEST(NetNames, HierarchicalAndFlattenedGiveTheSameVisibleNames) {
    const auto hierarchical = VisibleNames(LoadNaming("naming.json"));
    const auto flattened = VisibleNames(LoadNaming("naming_flat.json"));
    EXPECT_EQ(hierarchical, flattened);
    EXPECT_EQ(hierarchical.count("u_core/u_reg/d<3>"), 1u);
    EXPECT_EQ(hierarchical.at("u_core/u_reg/d<3>"), "u_core/next<3>");
}

TEST(NetNames, AliasesAreSortedByNetAndNeverRepeatANetsOwnName) {
    const Design d = LoadNaming("naming_flat.json");
    for (uint32_t alias = 0; alias + 1 < d.NetAliasCount(); ++alias) {
        EXPECT_LE(d.NetOfAlias(alias), d.NetOfAlias(alias + 1)) << d.NetAliasName(alias);
        if (d.NetOfAlias(alias) == d.NetOfAlias(alias + 1)) {
            EXPECT_LT(d.NetAliasName(alias), d.NetAliasName(alias + 1));
        }
    }
    for (uint32_t alias = 0; alias < d.NetAliasCount(); ++alias)
        EXPECT_NE(d.NetAliasName(alias), d.NetName(d.NetOfAlias(alias)));
}

} // namespace
