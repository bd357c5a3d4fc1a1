// The netlist engine on the example design, on tests/data/netnames (constraints reach a net
// under any of its names; a name that names nothing warns with the name it most likely meant)
// and on bad input.
#include "NetlistEngine.h"
#include "DesignNames.h"
#include "NetlistEngineFactory.h"
#include "YosysReader.h"

#include "MessageLog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace NetFlat;
template <class T> using Ref = CommonI::RefCountPtr<T>;
using VorT::Repo;

// Messages other than traces.
struct Messages : VorT::MessageLog {
    Messages() : MessageLog(VorT::NotDebug) {}
};

std::string Data(const std::string& file) {
    return Repo() + "/tests/data/netnames/" + file;
}

// Opens an engine on one netlist and a single constraints file from the netnames folder. A failed
// open gives an empty Ref.
Ref<EneI::IExpandedNetlistEngine> Open(const std::string& netlist, const std::string& ucf) {
    NetlistEngine::Inputs inputs;
    inputs.netlist = Data(netlist);
    inputs.constraints = {Data(ucf)};
    return Ref<EneI::IExpandedNetlistEngine>(NetlistEngine::Open(inputs));
}

// Asks the netlist engine for its constraints engine by interface ID and casts the result; no null
// check is made here.
EceI::IExpandedConstraintsEngine* ConstraintsOf(const Ref<EneI::IExpandedNetlistEngine>& ene) {
    return static_cast<EceI::IExpandedConstraintsEngine*>(
        ene->GetInterface(EceI::IExpandedConstraintsEngine::IID));
}

// Opens the example design together with its constraints file, the input most tests below share.
Ref<EneI::IExpandedNetlistEngine> OpenDemo() {
    NetlistEngine::Inputs inputs;
    inputs.netlist = Repo() + "/examples/demo/demo";
    inputs.constraints = {Repo() + "/examples/demo/demo.ucf"};
    return Ref<EneI::IExpandedNetlistEngine>(NetlistEngine::Open(inputs));
}

// Concatenates message texts with no separator, only for failure output.
std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const auto& text : texts)
        all += text;
    return all;
}

// Collects the name of each item the iterator yields, in the iterator's own order, reading it
// through the item's property holder interface.
std::vector<std::string> Walk(const Ref<EneI::IDesignObjectIterator>& walk) {
    std::vector<std::string> names;
    for (walk->First(); walk && !walk->IsDone(); walk->Next()) {
        auto item = walk->GetCurrent();
        auto* holder =
            static_cast<LcI::IPropertyHolder*>(item->GetInterface(LcI::IPropertyHolder::IID));
        names.push_back(holder->GetName().str());
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(NetlistEngine, OpensTheExampleWithItsHierarchyBitsAndDevice) {
    Messages messages;
    auto ene = OpenDemo();
    ASSERT_TRUE(ene);
    // Only the first message is shown on failure, to keep the output short.
    EXPECT_TRUE(messages.texts.empty()) << (messages.texts.empty() ? "" : messages.texts.front());
    EXPECT_EQ(ene->GetTopName().str(), "demo");

    // The net walk gives canonical names, so this list holds the names the netlist keeps for each
    // net.
    const auto nets = Walk(ene->GetNetIterator("", ""));
    for (const char* name :
         {"clk", "rst", "din_a<0>", "din_a<7>", "dout<8>", "core_sum<3>", "led<3>"})
        EXPECT_TRUE(Has(nets, name)) << name;
    // Inside u_core a port bit is the same net as the signal connected above, and that net is
    // listed under the upper name.
    EXPECT_FALSE(Has(nets, "u_core/a<0>")) << "a port bit takes the name of the level above";
    // The kind filter CLOCK leaves only clk.
    EXPECT_EQ(Walk(ene->GetNetIterator("CLOCK", "")), std::vector<std::string>{"clk"});
    // The kind PAD with a star pattern gives the eight bits of din_a.
    EXPECT_EQ(Walk(ene->GetNetIterator("PAD", "din_a*")).size(), 8u);
    // A bracket index in the pattern matches the angle-bracket name.
    EXPECT_EQ(Walk(ene->GetNetIterator("PAD", "din_a[2]")), std::vector<std::string>{"din_a<2>"});

    EXPECT_EQ(Walk(ene->GetBlockIterator("MACRO", "")), std::vector<std::string>{"u_core"});
    const auto ffs = Walk(ene->GetBlockIterator("FF", ""));
    ASSERT_FALSE(ffs.empty());
    // Every FF either lies under u_core or has a name starting with $, so the two pattern walks
    // add up to the unfiltered one.
    EXPECT_EQ(Walk(ene->GetBlockIterator("FF", "u_core/*")).size() +
                  Walk(ene->GetBlockIterator("FF", "$*")).size(),
              ffs.size());
    // An unknown kind gives no iterator at all, not an empty one.
    EXPECT_FALSE(ene->GetBlockIterator("NOSUCHKIND", ""));

    auto core = ene->FindDesignBlock("u_core");
    ASSERT_TRUE(core);
    EXPECT_EQ(core->GetKindName().str(), "MACRO");
    // The engine's block exposes a model object, whose name, child count and properties must agree
    // with the design.
    Ndm_BlockDerived* model = core->GetDesignBlock();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->GetName(), "u_core");
    EXPECT_GT(model->GetNumBlocks(), 0u);
    EXPECT_NE(model->GetPropertyByName("USER_VISIBLE"), nullptr);

    // Lookup by a single name also takes the bracket spelling.
    auto pad = ene->FindDesignNet("din_a[1]");
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->GetProperty("PAD_DIRECTION")->GetValueString().str(), "IN");

    // The package cg196 agrees with the part named in the PART constraint checked further down.
    PM_PIC* pic = ene->GetDevicePersonality();
    ASSERT_NE(pic, nullptr);
    EXPECT_STREQ(pic->get_package(), "cg196");
}

// The text shortcuts a name query takes, on the holder and on the walk itself, must give
// what the property objects give, derived properties (the cell type) included, for every
// object of the design.
TEST(NetlistEngine, PropertyValuesMatchTheirPropertyObjects) {
    auto ene = OpenDemo();
    ASSERT_TRUE(ene);
    int compared = 0;
    // Walks every net and then every block, with no kind or name filter.
    for (const auto& walk : {ene->GetNetIterator("", ""), ene->GetBlockIterator("", "")}) {
        for (walk->First(); !walk->IsDone(); walk->Next()) {
            auto item = walk->GetCurrent();
            const auto* holder =
                static_cast<LcI::IPropertyHolder*>(item->GetInterface(LcI::IPropertyHolder::IID));
            // The fixed names add a derived property, CELL_TYPE, and one that no object has. That
            // last one exercises the path where all three getters must report absence.
            std::vector<std::string> names = {"CELL_TYPE", "NO_SUCH_PROPERTY", "PAD_DIRECTION",
                                              "USER_VISIBLE"};
            for (int i = 0; i < holder->GetPropertyCount(); ++i)
                names.push_back(holder->GetPropertyAt(i)->GetName().str());
            // Both buffers start with non-empty text, so a getter that returned success without
            // writing would show up as a mismatch against the property object's text.
            Port::StringBase<char> value("left over"), walked("left over");
            // The walk's own name shortcut must give the holder's name.
            ASSERT_TRUE(walk->GetCurrentName(walked));
            EXPECT_EQ(walked.str(), holder->GetName().str());
            for (const auto& name : names) {
                const auto property = holder->GetProperty(name.c_str());
                // Each text getter must succeed exactly when GetProperty finds a property, for
                // present and absent names alike.
                ASSERT_EQ(holder->GetPropertyValue(name.c_str(), value), bool(property)) << name;
                ASSERT_EQ(walk->GetCurrentPropertyValue(name.c_str(), walked), bool(property))
                    << name;
                std::string_view text;
                Port::StringBase<char> scratch;
                ASSERT_EQ(walk->GetCurrentPropertyText(name.c_str(), text, scratch), bool(property))
                    << name;
                // Values are compared only for present properties; for an absent one, success or
                // failure was the whole check.
                if (property) {
                    EXPECT_EQ(value.str(), property->GetValueString().str()) << name;
                    EXPECT_EQ(walked.str(), value.str()) << name;
                    EXPECT_EQ(text, value.str()) << name;
                }
                ++compared;
            }
        }
    }
    // More than 100 comparisons shows the walks were not empty, so the test could not pass with
    // nothing checked.
    EXPECT_GT(compared, 100);
}

// The walk's own skip must stop where a walk one item at a time stops, with and without a
// selector, for stored and derived properties. The test takes every third value it is shown,
// so both must show it the same values in the same order.
TEST(NetlistEngine, SkippingToAnAcceptedValueStopsWhereSteppingDoes) {
    struct EveryThird final : EneI::IPropertyTest {
        int shown = 0;
        // Counts every value it is shown and accepts the 3rd, 6th, 9th and so on. The result
        // depends on how many values came before, so the two skip paths agree only if they offer
        // the same values in the same order.
        bool Accepts(std::string_view, bool) override { return ++shown % 3 == 0; }
    } test;
    auto ene = OpenDemo();
    ASSERT_TRUE(ene);
    // Lists the names the walk stops on for one property. It uses the iterator's own
    // SkipToAccepted when own is true, and the IDesignObjectIterator version otherwise. The
    // qualified call skips virtual dispatch, so it runs the base code even on a derived iterator.
    auto names = [&](EneI::IDesignObjectIterator& walk, const char* property, bool own) {
        std::vector<std::string> found;
        Port::StringBase<char> scratch, name;
        // The count restarts for each run so both paths begin at the same point of the every-third
        // cycle.
        test.shown = 0;
        // Steps forward one item after each recorded name and then skips again. The loop leaves
        // only through IsDone after a skip.
        for (walk.First();; walk.Next()) {
            if (own)
                walk.SkipToAccepted(property, test, scratch);
            else
                walk.EneI::IDesignObjectIterator::SkipToAccepted(property, test, scratch);
            if (walk.IsDone())
                return found;
            walk.GetCurrentName(name);
            found.push_back(name.str());
        }
    };
    // The properties cover a derived one, a stored one, KIND and a name nothing has. The walks
    // cover all nets, all blocks, a kind filter and a name pattern.
    for (const char* property : {"CELL_TYPE", "PAD_DIRECTION", "KIND", "NO_SUCH_PROPERTY"})
        for (const auto& walk :
             {ene->GetNetIterator("", ""), ene->GetBlockIterator("", ""),
              ene->GetBlockIterator("FF", ""), ene->GetBlockIterator("", "*a*")}) {
            SCOPED_TRACE(property);
            EXPECT_EQ(names(*walk, property, true), names(*walk, property, false));
        }
    auto all = ene->GetBlockIterator("", "");
    // The own skip must stop somewhere for CELL_TYPE, so the comparisons above are not only
    // between two empty lists.
    EXPECT_FALSE(names(*all, "CELL_TYPE", true).empty());
}

TEST(NetlistEngine, ProvidesItsConstraintsEngineAndSearchesBlocks) {
    auto ene = OpenDemo();
    ASSERT_TRUE(ene);
    auto* ece = ConstraintsOf(ene);
    ASSERT_NE(ece, nullptr);
    // The demo constraints hold exactly one PERIOD constraint.
    EXPECT_EQ(ece->CollectConstraintsOfType(Cs_Constraint_Period::Type(), false, nullptr).size(),
              1u);
    EXPECT_EQ(ece->GetGlobalConstraintText("PART").str(), "aurelia-cg196-2");
    EXPECT_EQ(ece->GetConstraintsFileCount(), 1);

    // An empty property is passed as the search value, which the kind and name searches below do
    // not need.
    auto value = Ref<LcI::IProperty>();
    auto byKind = ene->SearchBlocks(EneI::SEARCH_BY_KIND, "MACRO", value, 0);
    ASSERT_TRUE(byKind);
    EXPECT_STREQ(byKind->GetCurrent()->GetName().c_str(), "u_core");
    // u_core holds blocks of its own (see GetNumBlocks above), so a search limited to leaf blocks
    // finds no MACRO.
    EXPECT_FALSE(
        ene->SearchBlocks(EneI::SEARCH_BY_KIND, "MACRO", value, EneI::SEARCH_LEAF_BLOCKS_ONLY));
    EXPECT_FALSE(ene->SearchBlocks(EneI::SEARCH_BY_NAME, "nothing*", value, 0));

    // After unloading, the constraints engine got before still answers, now with no files, and the
    // net walk is empty.
    ene->UnloadDesign();
    EXPECT_FALSE(ene->IsDesignLoaded());
    EXPECT_EQ(ece->GetConstraintsFileCount(), 0);
    EXPECT_TRUE(Walk(ene->GetNetIterator("", "")).empty());
}

TEST(NetlistEngine, BadInputGivesNoEngineAndOneMessageNamingTheFile) {
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the path is returned and used.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name) << text;
        return folder + "/" + name;
    };
    // Files that are not regular: reading them must be refused at once, never block or run on.
    const std::string fifo = folder + "/pipe";
    // Opening a FIFO for reading waits for a writer, and /dev/zero never ends, so reading either
    // without a check would hang or run without end.
    mkfifo(fifo.c_str(), 0600);
    const std::string device = folder + "/zero";
    symlink("/dev/zero", device.c_str());
    const std::string loop = folder + "/loop";
    // A link to itself cannot be resolved, so opening it fails instead of reaching any file.
    symlink(loop.c_str(), loop.c_str());
    // An empty field means that input is not given. A row with a project opens through the project
    // call; the others pass constraints and netlist directly.
    struct Row {
        const char* what;
        std::string netlist, constraints, project;
    } rows[] = {
        {"missing netlist", folder + "/missing.json", "", ""},
        {"a folder", folder, "", ""},
        {"truncated", write("cut.json", "{\"modules\": {\"top\": {\"cells\": {"), "", ""},
        {"constraints with errors", "", write("bad.ucf", "NET \"clk LOC = P1;\n"), ""},
        {"bad project", "", "", write("bad.vpr", "netlist demo.json\n")},
        {"missing project", "", "", folder + "/none.vpr"},
        {"netlist is a FIFO", fifo, "", ""},
        {"netlist is a device", device, "", ""},
        {"netlist is a link loop", loop, "", ""},
        {"constraints file is a FIFO", "", fifo, ""},
        {"constraints file is a device", "", device, ""},
        {"constraints file is a folder", "", folder, ""},
        {"constraints file is a link loop", "", loop, ""},
        {"project is a FIFO", "", "", fifo},
        {"project is a device", "", "", device},
        {"project is a folder", "", "", folder},
    };
    NetlistEngineFactory factory;
    for (const auto& row : rows) {
        Messages messages;
        auto ene =
            row.project.empty()
                ? factory.CreateNetlistEngine(row.constraints.c_str(), row.netlist.c_str(), "")
                : factory.CreateNetlistEngineFromProject(row.project.c_str());
        // Each bad row must give no engine and exactly one message, and that message must contain
        // the temporary folder's path, so it names the file at fault.
        EXPECT_FALSE(ene) << row.what;
        ASSERT_EQ(messages.texts.size(), 1u) << row.what;
        EXPECT_NE(messages.texts[0].find(folder), std::string::npos)
            << row.what << ": " << messages.texts[0];
    }
}

TEST(NetlistEngine, ThreeEmptyTextsGiveAnEmptyDesign) {
    NetlistEngineFactory factory;
    // With all three inputs empty, the factory still returns an engine. Its design is empty and
    // its device has no package.
    auto empty = Ref<EneI::IExpandedNetlistEngine>(factory.CreateNetlistEngine("", "", ""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsEmptyDesign());
    EXPECT_EQ(empty->GetDevicePersonality()->get_package(), nullptr);
}

TEST(NetlistEngineNames, EveryConstraintOnAnExistingNameOpensWithoutAWarning) {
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
    // Columns 5 and 6 fall just after "NET " (four characters) and "INST " (five), so each warning
    // points at the quoted name itself, not at the start of the line.
    const char* expected[] = {
        "typos.ucf:2:5: warning: NET \"CLK\" matches no object of the netlist; did you mean "
        "\"clk\"?",
        "typos.ucf:3:5: warning: NET \"d<0>\" matches no object of the netlist; did you mean "
        "\"D<0>\"?",
        "typos.ucf:4:5: warning: NET \"acc<7>\" matches no object of the netlist; did you mean "
        "\"u_core/acc<7>\"?",
        "typos.ucf:5:5: warning: NET \"u_reg/q<3>\" matches no object of the netlist; did you "
        "mean \"u_core/u_reg/q<3>\"?",
        "typos.ucf:6:6: warning: INST \"U_CORE\" matches no object of the netlist; did you mean "
        "\"u_core\"?",
        "typos.ucf:7:5: warning: NET \"nosuch<*>\" matches no object of the netlist\n",
        "typos.ucf:8:5: warning: NET \"nosuch\" matches no object of the netlist\n",
    };
    ASSERT_EQ(messages.texts.size(), std::size(expected)) << Joined(messages.texts);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NE(messages.texts[i].find(expected[i]), std::string::npos)
            << "row " << i << ": " << messages.texts[i];
}

TEST(NetlistEngineNames, ConstraintsOnANetReachItUnderEachNameAndItsPad) {
    Messages messages;
    auto ene = Open("naming.json", "naming.ucf");
    ASSERT_TRUE(ene);
    auto* ece = ConstraintsOf(ene);
    // Pad blocks take what is set on their net: a LOC on clk_out reaches its pad even though
    // clk_out is a second name of the clk net.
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
    // Net constraints reach a net under each of its names.
    const struct {
        const char* net;
        size_t tigs;
    } nets[] = {{"sum<7>", 1}, {"u_core/acc<7>", 1}, {"sum<0>", 1}, {"clk", 1}, {"a<0>", 0}};
    for (const auto& row : nets)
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
    // Bit patterns here match in either bracket spelling.
    EXPECT_TRUE(names.SomeNetMatches("u_core/acc<*>"));
    EXPECT_TRUE(names.SomeNetMatches("u_core/u_reg/q[?]"));
    EXPECT_FALSE(names.SomeNetMatches("u_core/nosuch*"));
}

} // namespace

// A block pattern is looked for first under the instance its fixed start names, then anywhere:
// a flattened name may hold the same start without being under that instance.
TEST(NetlistEngine, ABlockPatternMatchesWhereverItsBlocksAre) {
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    // The top module holds instance u1 of sub, which contains g, and also a cell literally named
    // "u1/extra". That cell is not inside u1 but has a name that begins the same way.
    std::ofstream(folder + "/p.json") << R"({"modules": {
      "top": {"attributes": {"top": 1}, "ports": {"a": {"direction": "input", "bits": [2]}},
        "cells": {"u1": {"type": "sub", "connections": {"i": [2]}},
                  "u1/extra": {"type": "$_NOT_", "connections": {"A": [2], "Y": [3]}}},
        "netnames": {"a": {"bits": [2]}}},
      "sub": {"ports": {"i": {"direction": "input", "bits": [2]}},
        "cells": {"g": {"type": "$_NOT_", "connections": {"A": [2], "Y": [3]}}},
        "netnames": {"i": {"bits": [2]}}}}})";
    // "u1/g*" finds g inside u1. "u1/e*" finds only the top-level "u1/extra", so the search must
    // go on past the u1 instance. "u?/extra" has no fixed instance start. The last three match
    // nothing.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"u1/g*", true},  {"u1/e*", true}, {"u1/*", true},     {"u?/extra", true},
        {"u1/x*", false}, {"u2/*", false}, {"*/nosuch", false}};
    NetlistEngineFactory factory;
    for (const auto& [pattern, matches] : cases) {
        // The constraints file is rewritten for each pattern, so each engine reads one INST line.
        std::ofstream(folder + "/p.ucf") << "INST \"" << pattern << "\" TNM = \"g\";\n";
        Messages messages;
        auto ene = Ref<EneI::IExpandedNetlistEngine>(factory.CreateNetlistEngine(
            (folder + "/p.ucf").c_str(), (folder + "/p.json").c_str(), ""));
        ASSERT_TRUE(ene) << pattern;
        // No message appears exactly when the pattern matches some block; an unmatched INST
        // pattern produces a message.
        EXPECT_EQ(messages.texts.empty(), matches) << pattern;
    }
}
