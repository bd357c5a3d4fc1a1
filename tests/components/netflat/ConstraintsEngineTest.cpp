// The constraints engine on its own: creating operations, collections, filters and saving.
#include "ConstraintsEngine.h"

#include "CommonI/TRefCountHelper.h"
#include "Cs/Cs_ConstraintSourceInfo.h"
#include "Lc/CStringContainer.h"
#include "MessageLog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using NetFlat::ConstraintsEngine;
using Text = Port::StringBase<char>;

// Owns an engine the way a netlist engine does, answering its counting.
struct Owner : CitI::IInterface {
    // Members are built in declaration order, so count exists before engine is handed the owner
    // pointer.
    Owner() : count(this), engine(this) {}
    // Only the IRefCount id is answered, with the helper; any other id gets null.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        return iid == CommonI::IRefCount::IID ? &count : nullptr;
    }
    CommonI::TRefCountHelper<Owner> count;
    ConstraintsEngine engine;
};

using VorT::ReadFile;
using VorT::WriteFile;

// The fold expression adds each name in argument order; called with no arguments it returns an
// empty container, which the failing rows below use.
template <class... Texts> CommonI::RefCountPtr<LcI::IStringContainer> Names(const Texts&... names) {
    auto list = Lc::Eng::CStringContainer::CreateInstance();
    (list->Add(names), ...);
    return list;
}

// A null constraint is mapped to "(null)", so failed creations compare as text in the same table
// as successful ones.
std::string Formatted(const Cs_Constraint* c) {
    return c ? c->GetFormattedString("UCF") : "(null)";
}

// Value in nanoseconds; for example ns(7.5) prints as "7.5 ns" in the expected texts.
const Cs_UnitValue ns(double v) {
    return Cs_UnitValue(v, Cs_UnitValue::NS);
}

// One table row: a label for failure messages, the operation applied to a fresh engine, and the
// UCF text expected, or "(null)" when nothing should be made.
struct CreateCase {
    const char* what;
    std::function<Cs_Constraint*(ConstraintsEngine&)> create;
    const char* expected;
};

// Each row gets its own Owner, so no earlier row can affect the modified flag or the collection
// size checked for the next.
TEST(ConstraintsEngine, EachCreatingOperationMakesTheCanonicalConstraintOrNothing) {
    // Shared by the period row, which captures it by reference through [&].
    const Cs_UnitValue duty(50, Cs_UnitValue::PERCENT);
    const CreateCase cases[] = {
        {"net TNM", [](auto& e) { return e.AddNetTnm("clk_grp", Names("clk"), ""); },
         "NET \"clk\" TNM_NET = \"clk_grp\";"},
        {"inst TNM", [](auto& e) { return e.AddInstTnm("regs", Names("u1/r*"), ""); },
         "INST \"u1/r*\" TNM = \"regs\";"},
        {"pin TNM", [](auto& e) { return e.AddPinTnm("d", Names("u1/r.D"), ""); },
         "PIN \"u1/r.D\" TNM = \"d\";"},
        {"time group", [](auto& e) { return e.AddTimeGroup("both", Names("a", "b"), ""); },
         "TIMEGRP \"both\" = \"a\" \"b\";"},
        {"typed group",
         [](auto& e) { return e.AddTypedTimeGroup("f", EceI::DESOBJ_FFS, Names("u1/*"), ""); },
         "TIMEGRP \"f\" = FFS(\"u1/*\");"},
        {"clock edge", [](auto& e) { return e.AddClockEdgeGroup("rise", 0, "clk_grp", ""); },
         "TIMEGRP \"rise\" = RISING \"clk_grp\";"},
        {"period",
         [&](auto& e) { return e.AddPeriod("TS_clk", "clk_grp", 0, duty, ns(10), 0, ""); },
         "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 10 ns HIGH 50%;"},
        {"period with jitter",
         [&](auto& e) {
             // The expected texts trace the numbers: 1 here prints LOW where the period row's 0
             // printed HIGH, and 2 becomes PRIORITY 2.
             return e.AddPeriodWithJitter("TS_c", "g", 1, Cs_UnitValue(40, Cs_UnitValue::PERCENT),
                                          ns(5), 2, Cs_UnitValue(200, Cs_UnitValue::PS), "");
         },
         "TIMESPEC \"TS_c\" = PERIOD \"g\" 5 ns LOW 40% INPUT_JITTER 200 ps PRIORITY 2;"},
        {"pad to pad",
         [](auto& e) {
             // Both ends are the PADS object type, each written as the quoted group "PADS".
             return e.AddPadToPad("TS_P2P", EceI::DESOBJ_PADS, EceI::DESOBJ_PADS, ns(10), "");
         },
         "TIMESPEC \"TS_P2P\" = FROM \"PADS\" TO \"PADS\" 10 ns;"},
        {"from to thru",
         [](auto& e) { return e.AddFromToThru("TS_a", "FF", "grp_b", "tp1, tp2", ns(7.5), ""); },
         "TIMESPEC \"TS_a\" = FROM \"FFS\" THRU \"tp1\" THRU \"tp2\" TO \"grp_b\" 7.5 ns;"},
        {"from to tig", [](auto& e) { return e.AddFromToTig("TS_t", "a", "b", ""); },
         "TIMESPEC \"TS_t\" = FROM \"a\" TO \"b\" TIG;"},
        {"net tig", [](auto& e) { return e.AddNetTig("", "rst", ""); }, "NET \"rst\" TIG;"},
        {"net maxdelay", [](auto& e) { return e.AddNetMaxDelay("n", ns(2), ""); },
         "NET \"n\" MAXDELAY = 2 ns;"},
        {"feedback", [](auto& e) { return e.AddFeedback(ns(1.2), "clk_out", "clk_fb", ""); },
         "NET \"clk_out\" FEEDBACK = 1.2 ns NET \"clk_fb\";"},
        {"iob", [](auto& e) { return e.AddIob("u_io/r", 0, ""); }, "INST \"u_io/r\" IOB = TRUE;"},
        {"area group", [](auto& e) { return e.AddAreaGroup("AG", "u_dsp/*", 1, ""); },
         "INST \"u_dsp/*\" AREA_GROUP = \"AG\";"},
        {"init line", [](auto& e) { return e.AddInit("256'h01", 0, "a", "u_ram", ""); },
         "INST \"u_ram\" INIT_0A = 256'h01;"},
        {"temperature",
         [](auto& e) { return e.AddTemperature(Cs_UnitValue(85, Cs_UnitValue::CELSIUS), ""); },
         "TEMPERATURE = 85 C;"},
        {"voltage", [](auto& e) { return e.AddVoltage(1.2, ""); }, "VOLTAGE = 1.2 V;"},
        {"global offset",
         [](auto& e) {
             // A global offset has no group on either side, so the text starts at OFFSET.
             return e.AddGlobalOffset(EceI::OFFSET_IN, ns(2), EceI::OFFSET_BEFORE, "clk", "");
         },
         "OFFSET = IN 2 ns BEFORE \"clk\";"},
        {"group offset",
         [](auto& e) {
             // The first name becomes the leading TIMEGRP and "dest" the trailing TIMEGRP after
             // the clock.
             return e.AddGroupOffset("in_regs", EceI::OFFSET_IN, ns(1.5), EceI::OFFSET_BEFORE,
                                     "clk", "dest", "");
         },
         "TIMEGRP \"in_regs\" OFFSET = IN 1.5 ns BEFORE \"clk\" TIMEGRP \"dest\";"},
        {"port offset out before the edge",
         [](auto& e) {
             // With both trailing strings empty, no TIMEGRP clause follows the clock, unlike the
             // group offset above.
             return e.AddNetOffset("dq<*>", EceI::OFFSET_OUT, ns(1.5), EceI::OFFSET_BEFORE, "mclk",
                                   "", "");
         },
         "NET \"dq<*>\" OFFSET = OUT 1.5 ns BEFORE \"mclk\";"},
        {"global offset in after the edge",
         [](auto& e) {
             // AFTER is written the same way as BEFORE, with only the keyword changed.
             return e.AddGlobalOffset(EceI::OFFSET_IN, ns(1), EceI::OFFSET_AFTER, "clk", "");
         },
         "OFFSET = IN 1 ns AFTER \"clk\";"},
        // What cannot be written makes nothing.
        {"TNM without objects", [](auto& e) { return e.AddNetTnm("g", Names(), ""); }, "(null)"},
        {"TNM without a name", [](auto& e) { return e.AddNetTnm("", Names("clk"), ""); }, "(null)"},
        {"name with a quote", [](auto& e) { return e.AddNetTnm("g\"x", Names("clk"), ""); },
         "(null)"},
        {"empty group", [](auto& e) { return e.AddTimeGroup("g", Names(), ""); }, "(null)"},
        {"MAXDELAY without a net", [](auto& e) { return e.AddNetMaxDelay("", ns(1), ""); },
         "(null)"},
        {"INIT value with a blank",
         [](auto& e) { return e.AddInit("has space", 0, "", "u_ram", ""); }, "(null)"},
        {"OFFSET without a clock",
         [](auto& e) {
             // An empty clock name makes nothing, like the other rows that cannot be written.
             return e.AddGlobalOffset(EceI::OFFSET_IN, ns(1), EceI::OFFSET_BEFORE, "", "");
         },
         "(null)"},
    };
    // For each row, the engine counts as modified exactly when a constraint was made, and holds
    // one constraint or none.
    for (const auto& c : cases) {
        Owner owner;
        Cs_Constraint* made = c.create(owner.engine);
        EXPECT_EQ(Formatted(made), c.expected) << c.what;
        EXPECT_EQ(owner.engine.IsModified(), made != nullptr) << c.what;
        // false leaves out disabled constraints; the collection test below shows true bringing
        // them back.
        EXPECT_EQ(owner.engine.CollectConstraints(false, nullptr).size(), made ? 1u : 0u) << c.what;
    }
}

// Two files with two statements each, plus one netlist constraint, make five constraints in all.
TEST(ConstraintsEngine, CollectionsFollowFilesFiltersAndEnabling) {
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    // a.ucf spells the bits as d<0> and d[1]; b.ucf selects by the wildcard d*.
    WriteFile(folder + "/a.ucf",
              "NET \"d<0>\" LOC = P1;\nNET \"d[1]\" OFFSET = IN 2 ns BEFORE clk;\n");
    WriteFile(folder + "/b.ucf", "NET \"d*\" OFFSET = OUT 3 ns AFTER clk;\nNET x TIG;\n");
    Owner owner;
    // The second argument is an empty matcher here.
    ASSERT_TRUE(owner.engine.Load({folder + "/a.ucf", folder + "/b.ucf"}, {}));
    owner.engine.AddNetlistConstraint("NET", "led", "LOC", "P12");

    // Four read statements plus the netlist constraint: 5.
    EXPECT_EQ(owner.engine.CollectConstraints(false, nullptr).size(), 5u);
    // Only the two OFFSET statements, one per file, are of the offset type.
    EXPECT_EQ(
        owner.engine.CollectConstraintsOfType(Cs_Constraint_Offset::Type(), false, nullptr).size(),
        2u);

    // Both bit spellings and wildcards select the net d<1>.
    EXPECT_EQ(
        owner.engine.CollectNetConstraints("d<1>", Cs_Constraint_Offset::Type(), false, nullptr)
            .size(),
        2u);

    // The netlist constraint comes first even though it was added after the files were loaded.
    auto all = owner.engine.CollectConstraints(false, nullptr);
    const Cs_Constraint* fromNetlist = *all.begin();
    EXPECT_EQ(fromNetlist->GetSourceInfo()->GetSourceType(), Cs_ConstraintSourceInfo::SRC_NETLIST);

    // The last item is NET x TIG, the final statement of the second file.
    Cs_Constraint* tig = all.Items().back();
    tig->SetEnabled(false);
    // Disabled, the TIG drops out of the default collection but stays in the one taking disabled
    // constraints.
    EXPECT_EQ(owner.engine.CollectConstraints(false, nullptr).size(), 4u);
    EXPECT_EQ(owner.engine.CollectConstraints(true, nullptr).size(), 5u);
    // No constraint names block u1, so its LOC text is empty.
    EXPECT_EQ(owner.engine.GetBlockConstraintText("u1", "LOC", false, nullptr).str(), "");
    // Only the two loaded files count; the netlist constraint adds no file.
    EXPECT_EQ(owner.engine.GetConstraintsFileCount(), 2);
}

// A save rewrites the loaded file, and a save with no loaded file fails and leaves the engine
// modified.
TEST(ConstraintsEngine, SavesWhereItReadAndRefusesWithoutAFile) {
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    const std::string path = folder + "/top.ucf";
    // The comments, including the one after the statement, are expected back verbatim, with the
    // new statement appended after them.
    const std::string original = "# pins\nNET \"clk\" LOC = P80; # osc\n";
    WriteFile(path, original);
    Owner owner;
    ASSERT_TRUE(owner.engine.Load({path}, {}));
    // The last argument picks the target file by its base name.
    ASSERT_NE(owner.engine.AddNetTig("", "rst", "top.ucf"), nullptr);
    // What a save would write is known before it, and the file is left alone until then.
    std::string byPath, byName, none;
    // The file text can be asked for by full path or by base name; an unloaded name answers false.
    EXPECT_TRUE(owner.engine.GetConstraintsFileText(Text(path.c_str()), byPath));
    EXPECT_TRUE(owner.engine.GetConstraintsFileText("top.ucf", byName));
    EXPECT_FALSE(owner.engine.GetConstraintsFileText("other.ucf", none));
    EXPECT_EQ(byPath, original + "NET \"rst\" TIG;\n");
    EXPECT_EQ(byName, byPath);
    // Asking for the text leaves the file on disk untouched until the save.
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_TRUE(owner.engine.SaveConstraints());
    EXPECT_EQ(ReadFile(path), original + "NET \"rst\" TIG;\n");
    // A successful save clears the modified flag.
    EXPECT_FALSE(owner.engine.IsModified());

    // Saving under another name writes the same text the plain save wrote.
    EXPECT_TRUE(owner.engine.SaveConstraintsAs(Text((folder + "/copy.ucf").c_str())));
    EXPECT_EQ(ReadFile(folder + "/copy.ucf"), ReadFile(path));

    // This engine has loaded no file, and its constraint names no file.
    Owner empty;
    ASSERT_NE(empty.engine.AddNetTig("", "rst", ""), nullptr);
    {
        // The log is held only around the failing save, so whatever that save reports is taken in
        // here.
        const VorT::MessageLog quiet;
        EXPECT_FALSE(empty.engine.SaveConstraints());
    }
    // A refused save leaves the change still marked as unsaved.
    EXPECT_TRUE(empty.engine.IsModified());
}

// A statement whose object the netlist lacks is told of once, whatever its "|" list holds, at
// the name, and among the reader's messages in the order of the file.
TEST(ConstraintsEngine, AnUnmatchedObjectIsToldOfOncePerStatement) {
    const VorT::TempDir temp;
    const std::string path = temp.path + "/top.ucf";
    WriteFile(path, "NET \"en\" LOC = P1 | IOSTANDARD = LVCMOS33 | SLEW = FAST;\n"
                    "NET \"clk\" LOC = P80 | IOSTANDARD = LVCMOS33;\n"
                    "NET \"en\" KEEP = TRUE;\n"
                    "FROBNICATE x;\n");
    Owner owner;
    const VorT::MessageLog log(VorT::NotDebug);
    // The matcher accepts only "clk", so both "en" statements are unmatched; its first argument is
    // ignored here.
    ASSERT_TRUE(owner.engine.Load(
        {path}, [](const std::string&, const std::string& name) { return name == "clk"; }));
    // One message for each "en" statement, not one per "|" item, plus one for the unknown
    // statement; "clk" gives none.
    ASSERT_EQ(log.texts.size(), 3u);
    // Column 5 is the opening quote of the name: N, E, T and the blank take columns 1 to 4.
    EXPECT_NE(log.texts[0].find("top.ucf:1:5: warning: NET \"en\" matches no object"),
              std::string::npos)
        << log.texts[0];
    EXPECT_NE(log.texts[1].find("top.ucf:3:5:"), std::string::npos) << log.texts[1];
    // An unknown statement is reported at column 1, where its keyword starts.
    EXPECT_NE(log.texts[2].find("top.ucf:4:1: warning: unknown statement"), std::string::npos)
        << log.texts[2];
}

// Answers kept by a revision are only as good as the revision: every change must move it,
// whoever makes it, and what changes nothing must leave it.
TEST(ConstraintsEngine, TheRevisionMovesWithEveryChangeWhoeverMakesIt) {
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    WriteFile(folder + "/top.ucf", "NET \"clk\" TNM_NET = \"clk_grp\";\nNET x TIG;\n");
    Owner owner;
    ConstraintsEngine& engine = owner.engine;
    ASSERT_TRUE(engine.Load({folder + "/top.ucf"}, {}));
    engine.AddNetlistConstraint("NET", "led", "LOC", "P12");
    // Taking disabled constraints too, index 0 is the netlist constraint and index 1 the first
    // statement read from the file.
    auto all = engine.CollectConstraints(true, nullptr);
    Cs_Constraint* netlist = all.Items()[0];
    Cs_Constraint* read = all.Items()[1];
    Cs_Constraint* added = nullptr;
    // Each step says whether it must move the revision: a plain save and a collection must not,
    // but a save under another name and an unload must.
    const struct {
        const char* what;
        std::function<void()> act;
        bool moves;
    } steps[] = {
        {"a read constraint edited through its pointer", [&] { read->SetEnabled(false); }, true},
        {"the same constraint edited again", [&] { read->SetName("clk_grp2"); }, true},
        {"a netlist constraint edited", [&] { netlist->SetEnabled(false); }, true},
        {"a constraint created", [&] { added = engine.AddNetTig("", "rst", ""); }, true},
        {"the new constraint edited", [&] { added->SetEnabled(false); }, true},
        {"a collection taken", [&] { engine.CollectConstraints(false, nullptr); }, false},
        {"a save", [&] { EXPECT_TRUE(engine.SaveConstraints()); }, false},
        {"the saved new constraint edited", [&] { added->SetEnabled(true); }, true},
        {"a constraint removed", [&] { EXPECT_TRUE(engine.RemoveConstraint(read)); }, true},
        {"a save under another name",
         [&] { EXPECT_TRUE(engine.SaveConstraintsAs(Text((folder + "/b.txt").c_str()))); }, true},
        {"the files unloaded", [&] { engine.Unload(); }, true},
    };
    // Steps run in order on one engine, so each acts on the state the steps before it left.
    for (const auto& step : steps) {
        const std::uint64_t before = engine.GetRevision();
        step.act();
        // Only whether the revision changed is checked, not by how much.
        EXPECT_EQ(engine.GetRevision() != before, step.moves) << step.what;
    }
}

} // namespace
