// The netlist engine on tests/data/netnames: constraints reach a net under any of its names,
// a pad's block texts include what is set on its net, and a name that names nothing warns with
// the name it most likely meant.
#include "DesignNames.h"
#include "NetlistEngine.h"
#include "YosysReader.h"

#include "MessageLog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace NetFlat;
template <class T> using Ref = CommonI::RefCountPtr<T>;
using VorT::Repo;

// Each test creates one before opening an engine and reads its texts afterwards, so it holds the
// messages raised while the engine opened.
struct Messages : VorT::MessageLog {
    Messages() : MessageLog(VorT::NotDebug) {}
};

// Every file these tests read lies in the netnames data folder of the repository.
std::string Data(const std::string& file) {
    return Repo() + "/tests/data/netnames/" + file;
}

// Opens an engine on one netlist and a single constraints file. A failed open gives an empty Ref,
// which each test stops on with ASSERT_TRUE before using it.
Ref<EneI::IExpandedNetlistEngine> Open(const std::string& netlist, const std::string& ucf) {
    NetlistEngine::Inputs inputs;
    inputs.netlist = Data(netlist);
    inputs.constraints = {Data(ucf)};
    return Ref<EneI::IExpandedNetlistEngine>(NetlistEngine::Open(inputs));
}

// Gets the constraints engine through the netlist engine's interface lookup. The pointer is not
// checked for null here.
EceI::IExpandedConstraintsEngine* ConstraintsOf(const Ref<EneI::IExpandedNetlistEngine>& ene) {
    return static_cast<EceI::IExpandedConstraintsEngine*>(
        ene->GetInterface(EceI::IExpandedConstraintsEngine::IID));
}

// Concatenates message texts with no separator, for failure output only. Some messages end in a
// newline, as the expected texts show.
std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const auto& text : texts)
        all += text;
    return all;
}

TEST(NetlistEngineNames, EveryConstraintOnAnExistingNameOpensWithoutAWarning) {
    // The hierarchical and the flattened netlist must both accept every name naming.ucf uses, so a
    // warning in either means a name that resolves in one form only.
    for (const char* netlist : {"naming.json", "naming_flat.json"}) {
        Messages messages;
        auto ene = Open(netlist, "naming.ucf");
        ASSERT_TRUE(ene) << netlist;
        EXPECT_TRUE(messages.texts.empty()) << netlist << ": " << Joined(messages.texts);
    }
}

TEST(NetlistEngineNames, NamesThatExistNowhereWarnWithTheirLineAndTheNameMeant) {
    Messages messages;
    auto ene = Open("naming.json", "typos.ucf");
    ASSERT_TRUE(ene);
    // Each expected text is found by substring, so the folder written before typos.ucf does not
    // matter. The messages must also be exactly these, in this order. There is no suggestion for
    // the pattern nosuch<*> or for nosuch, and their messages end right after "netlist".
    const char* expected[] = {
        "typos.ucf:2:1: warning: NET \"CLK\" matches no object of the netlist; did you mean "
        "\"clk\"?",
        "typos.ucf:3:1: warning: NET \"d<0>\" matches no object of the netlist; did you mean "
        "\"D<0>\"?",
        "typos.ucf:4:1: warning: NET \"acc<7>\" matches no object of the netlist; did you mean "
        "\"u_core/acc<7>\"?",
        "typos.ucf:5:1: warning: NET \"u_reg/q<3>\" matches no object of the netlist; did you "
        "mean \"u_core/u_reg/q<3>\"?",
        "typos.ucf:6:1: warning: INST \"U_CORE\" matches no object of the netlist; did you mean "
        "\"u_core\"?",
        "typos.ucf:7:1: warning: NET \"nosuch<*>\" matches no object of the netlist\n",
        "typos.ucf:8:1: warning: NET \"nosuch\" matches no object of the netlist\n",
    };
    ASSERT_EQ(messages.texts.size(), std::size(expected)) << Joined(messages.texts);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NE(messages.texts[i].find(expected[i]), std::string::npos)
            << "row " << i << ": " << messages.texts[i];
}

TEST(NetlistEngineNames, APadsBlockTextsIncludeWhatIsSetOnItsNet) {
    Messages messages;
    auto ene = Open("naming.json", "naming.ucf");
    ASSERT_TRUE(ene);
    auto* ece = ConstraintsOf(ene);
    // Each row gives the text set on a block for one key. Empty means nothing is set: D<1> has no
    // LOC, and the instance u_core/u_reg is not a pad.
    const struct {
        const char* block;
        const char* key;
        const char* text;
    } rows[] = {
        // Value texts as written, quotes kept.
        {"D<0>", "LOC", "\"P10\""},    {"D<7>", "LOC", "\"P17\""},
        {"U<1>", "LOC", "\"P20\""},    {"clk", "LOC", "\"P80\""},
        {"clk_out", "LOC", "\"P81\""}, {"sum<2>", "IOSTANDARD", "LVCMOS33"},
        {"D<1>", "LOC", ""},           {"u_core/u_reg", "LOC", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ece->GetBlockConstraintText(row.block, row.key, false, nullptr).str(), row.text)
            << row.block << " " << row.key;
}

TEST(NetlistEngineNames, NetConstraintsReachANetUnderEachOfItsNames) {
    Messages messages;
    auto ene = Open("naming.json", "naming.ucf");
    ASSERT_TRUE(ene);
    auto* ece = ConstraintsOf(ene);
    const struct {
        const char* net;
        size_t tigs;
    } rows[] = {{"sum<7>", 1}, {"u_core/acc<7>", 1}, {"sum<0>", 1}, {"clk", 1}, {"a<0>", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(ece->CollectNetConstraints(row.net, Cs_Constraint_TIg::Type(), false, nullptr)
                      .Items()
                      .size(),
                  row.tigs)
            << row.net;
    // The pattern's walk keeps a net when any of its names matches.
    auto walk = ene->GetNetIterator("", "u_core/u_reg/q*");
    size_t count = 0;
    for (walk->First(); !walk->IsDone(); walk->Next())
        ++count;
    EXPECT_EQ(count, 8u);
}

TEST(DesignNames, SuggestsTheNameInAnotherCaseOrSpellingOrUnderAPrefix) {
    Design design;
    std::string error;
    ASSERT_TRUE(ReadYosysJson(Data("naming.json"), design, error)) << error;
    // Suggestions come only for names that do not exist. An existing name, a name with no close
    // neighbour, a pattern and the empty string all give "". One name can suggest both a net and a
    // block, as CLK gives the clk net and its pad block.
    const DesignNames names(design);
    const struct {
        const char* name;
        const char* net;
        const char* block;
    } rows[] = {
        {"CLK", "clk", "clk"},
        {"d[0]", "D<0>", "D<0>"},
        {"Sum[7]", "sum<7>", "sum<7>"},
        {"acc<7>", "u_core/acc<7>", ""},
        {"q<7>", "u_core/u_reg/q<7>", ""},
        {"u_reg", "", "u_core/u_reg"},
        {"U_REG", "", "u_core/u_reg"},
        {"clk", "", ""}, // exists: nothing to suggest
        {"nosuch", "", ""},
        {"d<*>", "", ""}, // a pattern
        {"", "", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(names.SuggestNet(row.name), row.net) << row.name;
        EXPECT_EQ(names.SuggestBlock(row.name), row.block) << row.name;
    }
    // SomeNetMatches accepts either bit spelling, as q[?] matching the q<n> names shows.
    EXPECT_TRUE(names.SomeNetMatches("u_core/acc<*>"));
    EXPECT_TRUE(names.SomeNetMatches("u_core/u_reg/q[?]"));
    EXPECT_FALSE(names.SomeNetMatches("u_core/nosuch*"));
}

} // namespace
