// The netlist engine on the example design and on bad input.
#include "NetlistEngine.h"
#include "NetlistEngineFactory.h"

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

Ref<EneI::IExpandedNetlistEngine> OpenDemo() {
    NetlistEngine::Inputs inputs;
    inputs.netlist = Repo() + "/examples/demo/demo";
    inputs.constraints = {Repo() + "/examples/demo/demo.ucf"};
    return Ref<EneI::IExpandedNetlistEngine>(NetlistEngine::Open(inputs));
}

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
    EXPECT_TRUE(messages.texts.empty()) << (messages.texts.empty() ? "" : messages.texts.front());
    EXPECT_EQ(ene->GetTopName().str(), "demo");

    const auto nets = Walk(ene->GetNetIterator("", ""));
    for (const char* name :
         {"clk", "rst", "din_a<0>", "din_a<7>", "dout<8>", "core_sum<3>", "led<3>"})
        EXPECT_TRUE(Has(nets, name)) << name;
    EXPECT_FALSE(Has(nets, "u_core/a<0>")) << "a port bit takes the name of the level above";
    EXPECT_EQ(Walk(ene->GetNetIterator("CLOCK", "")), std::vector<std::string>{"clk"});
    EXPECT_EQ(Walk(ene->GetNetIterator("PAD", "din_a*")).size(), 8u);
    EXPECT_EQ(Walk(ene->GetNetIterator("PAD", "din_a[2]")), std::vector<std::string>{"din_a<2>"});

    EXPECT_EQ(Walk(ene->GetBlockIterator("MACRO", "")), std::vector<std::string>{"u_core"});
    const auto ffs = Walk(ene->GetBlockIterator("FF", ""));
    ASSERT_FALSE(ffs.empty());
    EXPECT_EQ(Walk(ene->GetBlockIterator("FF", "u_core/*")).size() +
                  Walk(ene->GetBlockIterator("FF", "$*")).size(),
              ffs.size());
    EXPECT_FALSE(ene->GetBlockIterator("NOSUCHKIND", ""));

    auto core = ene->FindDesignBlock("u_core");
    ASSERT_TRUE(core);
    EXPECT_EQ(core->GetKindName().str(), "MACRO");
    Ndm_BlockDerived* model = core->GetDesignBlock();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->GetName(), "u_core");
    EXPECT_GT(model->GetNumBlocks(), 0u);
    EXPECT_NE(model->GetPropertyByName("USER_VISIBLE"), nullptr);

    auto pad = ene->FindDesignNet("din_a[1]");
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->GetProperty("PAD_DIRECTION")->GetValueString().str(), "IN");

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
    for (const auto& walk : {ene->GetNetIterator("", ""), ene->GetBlockIterator("", "")}) {
        for (walk->First(); !walk->IsDone(); walk->Next()) {
            auto item = walk->GetCurrent();
            const auto* holder =
                static_cast<LcI::IPropertyHolder*>(item->GetInterface(LcI::IPropertyHolder::IID));
            std::vector<std::string> names = {"CELL_TYPE", "NO_SUCH_PROPERTY", "PAD_DIRECTION",
                                              "USER_VISIBLE"};
            for (int i = 0; i < holder->GetPropertyCount(); ++i)
                names.push_back(holder->GetPropertyAt(i)->GetName().str());
            Port::StringBase<char> value("left over"), walked("left over");
            ASSERT_TRUE(walk->GetCurrentName(walked));
            EXPECT_EQ(walked.str(), holder->GetName().str());
            for (const auto& name : names) {
                const auto property = holder->GetProperty(name.c_str());
                ASSERT_EQ(holder->GetPropertyValue(name.c_str(), value), bool(property)) << name;
                ASSERT_EQ(walk->GetCurrentPropertyValue(name.c_str(), walked), bool(property))
                    << name;
                std::string_view text;
                Port::StringBase<char> scratch;
                ASSERT_EQ(walk->GetCurrentPropertyText(name.c_str(), text, scratch), bool(property))
                    << name;
                if (property) {
                    EXPECT_EQ(value.str(), property->GetValueString().str()) << name;
                    EXPECT_EQ(walked.str(), value.str()) << name;
                    EXPECT_EQ(text, value.str()) << name;
                }
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100);
}

// The walk's own skip must stop where a walk one item at a time stops, with and without a
// selector, for stored and derived properties. The test takes every third value it is shown,
// so both must show it the same values in the same order.
TEST(NetlistEngine, SkippingToAnAcceptedValueStopsWhereSteppingDoes) {
    struct EveryThird final : EneI::IPropertyTest {
        int shown = 0;
        bool Accepts(std::string_view, bool) override { return ++shown % 3 == 0; }
    } test;
    auto ene = OpenDemo();
    ASSERT_TRUE(ene);
    auto names = [&](EneI::IDesignObjectIterator& walk, const char* property, bool own) {
        std::vector<std::string> found;
        Port::StringBase<char> scratch, name;
        test.shown = 0;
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
    for (const char* property : {"CELL_TYPE", "PAD_DIRECTION", "KIND", "NO_SUCH_PROPERTY"})
        for (const auto& walk :
             {ene->GetNetIterator("", ""), ene->GetBlockIterator("", ""),
              ene->GetBlockIterator("FF", ""), ene->GetBlockIterator("", "*a*")}) {
            SCOPED_TRACE(property);
            EXPECT_EQ(names(*walk, property, true), names(*walk, property, false));
        }
    auto all = ene->GetBlockIterator("", "");
    EXPECT_FALSE(names(*all, "CELL_TYPE", true).empty());
}

TEST(NetlistEngine, ProvidesItsConstraintsEngineAndSearchesBlocks) {
    auto ene = OpenDemo();
    ASSERT_TRUE(ene);
    auto* ece = static_cast<EceI::IExpandedConstraintsEngine*>(
        ene->GetInterface(EceI::IExpandedConstraintsEngine::IID));
    ASSERT_NE(ece, nullptr);
    EXPECT_EQ(ece->CollectConstraintsOfType(Cs_Constraint_Period::Type(), false, nullptr).size(),
              1u);
    EXPECT_EQ(ece->GetGlobalConstraintText("PART").str(), "aurelia-cg196-2");
    EXPECT_EQ(ece->GetConstraintsFileCount(), 1);

    auto value = Ref<LcI::IProperty>();
    auto byKind = ene->SearchBlocks(EneI::SEARCH_BY_KIND, "MACRO", value, 0);
    ASSERT_TRUE(byKind);
    EXPECT_STREQ(byKind->GetCurrent()->GetName().c_str(), "u_core");
    EXPECT_FALSE(
        ene->SearchBlocks(EneI::SEARCH_BY_KIND, "MACRO", value, EneI::SEARCH_LEAF_BLOCKS_ONLY));
    EXPECT_FALSE(ene->SearchBlocks(EneI::SEARCH_BY_NAME, "nothing*", value, 0));

    ene->UnloadDesign();
    EXPECT_FALSE(ene->IsDesignLoaded());
    EXPECT_EQ(ece->GetConstraintsFileCount(), 0);
    EXPECT_TRUE(Walk(ene->GetNetIterator("", "")).empty());
}

TEST(NetlistEngine, BadInputGivesNoEngineAndOneMessageNamingTheFile) {
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name) << text;
        return folder + "/" + name;
    };
    // Files that are not regular: reading them must be refused at once, never block or run on.
    const std::string fifo = folder + "/pipe";
    mkfifo(fifo.c_str(), 0600);
    const std::string device = folder + "/zero";
    symlink("/dev/zero", device.c_str());
    const std::string loop = folder + "/loop";
    symlink(loop.c_str(), loop.c_str());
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
        EXPECT_FALSE(ene) << row.what;
        ASSERT_EQ(messages.texts.size(), 1u) << row.what;
        EXPECT_NE(messages.texts[0].find(folder), std::string::npos)
            << row.what << ": " << messages.texts[0];
    }
}

TEST(NetlistEngine, ThreeEmptyTextsGiveAnEmptyDesignAndNamesAreChecked) {
    NetlistEngineFactory factory;
    auto empty = Ref<EneI::IExpandedNetlistEngine>(factory.CreateNetlistEngine("", "", ""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsEmptyDesign());
    EXPECT_EQ(empty->GetDevicePersonality()->get_package(), nullptr);

    const VorT::TempDir temp;
    VorT::WriteFile(temp.path + "/x.ucf", "NET \"clk\" LOC = P1;\nNET \"nosuch<*>\" LOC = P2;\n");
    Messages messages;
    auto ene = factory.CreateNetlistEngine((temp.path + "/x.ucf").c_str(),
                                           (Repo() + "/examples/demo/demo.json").c_str(), "");
    ASSERT_TRUE(ene);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("x.ucf:2:"), std::string::npos) << messages.texts[0];
    EXPECT_NE(messages.texts[0].find("nosuch<*>"), std::string::npos) << messages.texts[0];
}

} // namespace

// A block pattern is looked for first under the instance its fixed start names, then anywhere:
// a flattened name may hold the same start without being under that instance.
TEST(NetlistEngine, ABlockPatternMatchesWhereverItsBlocksAre) {
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    std::ofstream(folder + "/p.json") << R"({"modules": {
      "top": {"attributes": {"top": 1}, "ports": {"a": {"direction": "input", "bits": [2]}},
        "cells": {"u1": {"type": "sub", "connections": {"i": [2]}},
                  "u1/extra": {"type": "$_NOT_", "connections": {"A": [2], "Y": [3]}}},
        "netnames": {"a": {"bits": [2]}}},
      "sub": {"ports": {"i": {"direction": "input", "bits": [2]}},
        "cells": {"g": {"type": "$_NOT_", "connections": {"A": [2], "Y": [3]}}},
        "netnames": {"i": {"bits": [2]}}}}})";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"u1/g*", true},  {"u1/e*", true}, {"u1/*", true},     {"u?/extra", true},
        {"u1/x*", false}, {"u2/*", false}, {"*/nosuch", false}};
    NetlistEngineFactory factory;
    for (const auto& [pattern, matches] : cases) {
        std::ofstream(folder + "/p.ucf") << "INST \"" << pattern << "\" TNM = \"g\";\n";
        Messages messages;
        auto ene = Ref<EneI::IExpandedNetlistEngine>(factory.CreateNetlistEngine(
            (folder + "/p.ucf").c_str(), (folder + "/p.json").c_str(), ""));
        ASSERT_TRUE(ene) << pattern;
        EXPECT_EQ(messages.texts.empty(), matches) << pattern;
    }
}
