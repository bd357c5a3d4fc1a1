// Constraint authoring end to end: the real netlist component opens a copy of the example
// design, the manipulator creates or edits a constraint, the manager saves, and both the
// saved bytes and a fresh reading of them are checked. VORPAL_UPDATE_EXPECTED=1 rewrites the
// expected files beside this test instead of comparing with them.
#include "EngineTestSupport.h"
#include "MessageLog.h"

#include "Cs/Cs_Kinds.h"
#include "VorI/Engine/IEngineManager.h"
#include "VorI/Engine/IExtendable.h"
#include "VorI/Engine/IModelManipulator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using namespace VorI::Engine;
namespace fs = std::filesystem;
template <class T> using Ref = CommonI::RefCountPtr<T>;
using Strings = Ref<const IStringArray>;

using VorT::List;
using VorT::ReadFile;
using VorT::Repo;

// Only the exact text "1" switches on rewriting; an unset variable, or values such as "0" or
// "true", leave the tests comparing against the expected files.
bool Updating() {
    const char* update = std::getenv("VORPAL_UPDATE_EXPECTED");
    return update && std::string(update) == "1";
}

// A fresh folder holding a copy of the example design, removed afterwards.
struct Workspace {
    // The members are initialised before this body runs, in declaration order: dir, then folder
    // from dir.path, then ucf from folder. That is why dir is declared first. Both files are
    // copied so that saves write into the temporary copy, never into the repository's example.
    Workspace() {
        for (const char* file : {"demo.json", "demo.ucf"})
            fs::copy_file(Repo() + "/examples/demo/" + file, folder + "/" + file);
        // The untouched bytes of the copy are kept here; the tests compare each save against them.
        original = ReadFile(ucf);
    }
    // The design's base path without extension and the constraints file, joined by '|'. For a
    // folder /tmp/w this gives "/tmp/w/demo|/tmp/w/demo.ucf".
    std::string Argument() const { return folder + "/demo|" + ucf; }
    VorT::TempDir dir;
    std::string folder = dir.path;
    std::string ucf = folder + "/demo.ucf";
    std::string original;
};

// Every constraint as the model writes it, disabled ones marked: what a reading must restore.
std::vector<std::string> Texts(IEngine& engine) {
    // Order matters: the two lists are compared element by element, so a reading that restores the
    // constraints in a different order also fails.
    std::vector<std::string> texts;
    auto all = engine.GetAllConstraints(nullptr, true);
    for (int i = 0; i < all->Size(); ++i)
        texts.push_back((all->Get(i)->IsEnabled() ? "" : "#DISABLED# ") +
                        all->Get(i)->GetFormattedString("UCF"));
    return texts;
}

// The lines of text, without the empty ones.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // Empty lines are dropped so that blank separators in an expected file are not looked up as
    // constraint statements.
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Only the first occurrence is replaced. If before is not found, the result is an empty string, so
// the whole-file comparison fails instead of matching an unchanged file. With an empty after, the
// matched text is removed, including any newline it contains.
std::string Replaced(std::string text, const std::string& before, const std::string& after) {
    const auto at = text.find(before);
    return at == std::string::npos ? std::string() : text.replace(at, before.size(), after);
}

class AuthoringEndToEndTest : public ::testing::Test {
protected:
    // A failing ASSERT here stops the test before its body runs, so the body may use manager
    // without checking it.
    void SetUp() override {
        manager = VorT::Factory()->GetEngineManager();
        ASSERT_TRUE(manager);
    }
    // Engines that stay open because an assertion ended a loop early are closed here as well.
    void TearDown() override { manager->CloseAllEngines(false); }

    Ref<IEngine> Open(const Workspace& workspace) {
        // Clearing here means that the check after a reopening sees only the messages logged from
        // this opening on, not those from the creation or the save.
        messages.clear();
        return manager->OpenEngine(workspace.Argument().c_str());
    }
    static IModelManipulator& Manipulator(const Ref<IEngine>& engine) {
        // Neither cast is checked: the engine must offer IExtendable, and it must have a
        // manipulator helper, or this dereferences null.
        auto* extendable = static_cast<IExtendable*>(engine->GetInterface(IExtendable::IID));
        return *static_cast<IModelManipulator*>(
            extendable->GetHelper(IModelManipulator::IID)->GetInterface(IModelManipulator::IID));
    }
    // Saves, then reads the file again in a fresh engine, which must restore every
    // constraint as it stood.
    Ref<IEngine> SaveAndReopen(Ref<IEngine> engine, const Workspace& workspace,
                               const std::string& label) {
        // A return other than 1 is only recorded as a failure; the reopening still goes ahead so
        // that its checks run too.
        EXPECT_EQ(manager->SaveEngine(Ref<CitI::IInterface>(engine)), 1) << label;
        // The texts are taken after the save and before closing, so they describe the model that
        // was written.
        const auto before = Texts(*engine);
        // The old engine is closed before the same workspace is opened again, so the reading gets
        // a fresh engine.
        manager->CloseEngine(engine, false);
        engine = Open(workspace);
        if (!engine) {
            // A null engine is returned, and callers test for it before using it.
            ADD_FAILURE() << label << ": the saved file does not open";
            return engine;
        }
        EXPECT_EQ(Texts(*engine), before) << label;
        // Google Test builds the streamed message only when the expectation fails, so front() is
        // reached only when the log holds at least one message.
        EXPECT_TRUE(messages.empty()) << label << ": " << messages.front();
        return engine;
    }

    Ref<IEngineManager> manager;
    VorT::MessageLog log{VorT::NotDebug};
    // This binds to log.texts, and log is declared first, so the reference refers to a member that
    // is already constructed.
    std::vector<std::string>& messages = log.texts;
};

// Flip-flop and gate instance names as the synthesis of the example gave them.
constexpr const char* kFlop = "$auto$ff.cc:266:slice$103";
constexpr const char* kGate = "$abc$361$auto$blifparse.cc:386:parse_blif$362";
// Every creating operation is given this file name as its target, and the checks expect the new
// statements at the end of the saved demo.ucf.
constexpr const char* kFile = "demo.ucf";

int OnNet(IEngine& engine, const char* net, const Cs_ConstraintType& kind) {
    // Passing the kind's address limits the count to that kind, so other constraints on the same
    // net do not change the result.
    return engine.GetAllNetConstraints(net, &kind, nullptr, false)->Size();
}

struct Creation {
    const char* name; // of the expected file
    std::function<VorT::Made(IModelManipulator&)> create;
    // The new constraint found again through the lookup that serves its kind, if it has one
    // besides the lookup by text every added statement is checked with.
    std::function<bool(IEngine&)> find;
};

// A function-local static defers the List calls, which need the registered factory, until the
// first test uses the table rather than running them at static initialisation.
const std::vector<Creation>& Creations() {
    using E = IEngine;
    static const std::vector<Creation> cases = {
        {"period",
         VORT_OP(CreateTimePeriod("rst_sync", "TS_sync", "20", "ns", "LOW", "40", "%", "150", "ps", "2", "", kFile)),
         [](E& e) { return e.GetGlobalPeriod("rst_sync") != nullptr; }},
        {"period-without-duty",
         VORT_OP(CreateTimePeriod("rst_sync", "TS_sync", "10", "ns", "", "", "", "", "", "", "", kFile)),
         [](E& e) { return e.GetGlobalPeriod("rst_sync") != nullptr; }},
        {"relative-period",
         VORT_OP(CreateRelativePeriod("rst_sync", "TS_sync", "TS_clk", "*", "2", "", "1.25", "ns", "", "", "", "", kFile)),
         [](E& e) { return e.GetGlobalPeriod("rst_sync") != nullptr; }},
        {"global-offset-in",
         VORT_OP(CreateGlobalPadToSetup("rst", "1.5", "ns", "LOW", "", kFile)),
         [](E& e) { return e.GetGlobalOffsetIn("rst") != nullptr; }},
        {"global-offset-out",
         VORT_OP(CreateGlobalClockToPad("rst", "7", "ns", "", "", kFile)),
         [](E& e) { return e.GetGlobalOffsetOut("rst") != nullptr; }},
        {"port-offset-in",
         VORT_OP(CreatePortPadToSetup("din_a<0>", "1.5", "ns", "clk", "", "", kFile)),
         [](E& e) { return e.GetPortOffsetIn("din_a<0>") != nullptr; }},
        {"port-offset-out",
         VORT_OP(CreatePortClockToPad("dout<0>", "4", "ns", "clk", "LOW", "", kFile)),
         [](E& e) { return e.GetPortOffsetOut("dout<0>") != nullptr; }},
        {"group-offset-in",
         VORT_OP(CreateAdvancedPadToSetup("clk", "1.5", "ns", "core_regs", "io_regs", "", "", kFile)),
         [](E& e) { return e.GetGroupOffsetIn("u_core/*") != nullptr; }},
        {"group-offset-out",
         VORT_OP(CreateAdvancedClockToPad("clk", "5", "ns", "core_regs", "", "HIGH", "", kFile)),
         [](E& e) { return e.GetGroupOffsetOut("u_core/*") != nullptr; }},
        {"advanced-offset-in",
         VORT_OP(CreateAdvancedPadToSetup("", "clk", "1", "ns", "core_regs", "", "clk", "", "3", "ns", "", "", kFile)),
         nullptr},
        {"advanced-offset-out-reference-pin",
         VORT_OP(CreateAdvancedClockToPad_RefPin("clk", "3", "ns", "core_regs", "", "dout<8>", "clk", "", kFile)),
         [](E& e) { return e.GetGroupOffsetOut("u_core/*") != nullptr; }},
        {"source-synchronous-offset-in",
         VORT_OP(CreateAdvancedSourceSyncPadToSetup("clk", "1", "ns", "core_regs", "", "2", "ns", "LOW", nullptr, "", kFile)),
         nullptr},
        {"pad-to-pad", VORT_OP(CreatePadToPad("TS_P2P", "10", "ns", "", kFile)),
         [](E& e) { return e.GetPadToPad("TS_P2P") != nullptr; }},
        {"from-to-all-pads",
         VORT_OP(CreateTimeFromTo("TS_P2P", "All Pads", "All Pads", "12", "ns", List("tp_in"), true, "", kFile)),
         [](E& e) { return e.GetPadToPad("TS_P2P") != nullptr; }},
        {"from-to",
         VORT_OP(CreateTimeFromTo("TS_ff_core", "All Flip Flops", "core_regs", "6", "ns", List(), false, "", kFile)),
         nullptr},
        {"from-to-thru",
         VORT_OP(CreateTimeFromTo("TS_thru", "io_regs", "core_regs", "7.5", "ns", List("tp_a", "tp_b"), true, "", kFile)),
         nullptr},
        {"relative-from-to",
         VORT_OP(CreateRelativeFromTo("TS_rel", "io_regs", "core_regs", "TS_clk", "/", "2", List(), false, "", kFile)),
         nullptr},
        {"from-to-tig",
         VORT_OP(CreateFromToTIg("TS_tig", "All Pads", "io_regs", List("tp_a"), "", kFile)),
         nullptr},
        {"net-tig",
         VORT_OP(CreateTIg("TS_clk", List("rst_sync", "count<0>"), "", kFile)),
         [](E& e) { return OnNet(e, "count<0>", Cs_Constraint_TIg::Type()) == 1; }},
        {"net-maxdelay", VORT_OP(CreateNetMaxDelay("rst_sync", "2", "ns", "", kFile)),
         [](E& e) { return OnNet(e, "rst_sync", Cs_Constraint_MaxDelay::Type()) == 1; }},
        {"net-maxskew", VORT_OP(CreateNetMaxSkew("clk", "500", "ps", "", kFile)),
         [](E& e) { return OnNet(e, "clk", Cs_Constraint_MaxSkew::Type()) == 1; }},
        {"low-skew", VORT_OP(CreateLowSkew(List("clk", "rst"), "", kFile)), nullptr},
        {"feedback",
         VORT_OP(CreateFeedback("dout<0>", "clk", "1.2", "ns", "", kFile)),
         [](E& e) { return OnNet(e, "dout<0>", Cs_Constraint_Feedback::Type()) == 1; }},
        {"net-tnm",
         VORT_OP(CreateNetTNM("din_grp", List("din_a<*>", "din_b<*>"), "", kFile)),
         [](E& e) { return e.GetTNM("din_grp") != nullptr; }},
        {"inst-tnm", VORT_OP(CreateInstTNM("core_all", List("u_core/*"), "", kFile)),
         [](E& e) { return e.MatchTNMInst("core_all", "u_core/*"); }},
        {"pin-tnm", VORT_OP(CreatePinTNM("core_clk", List("u_core.clk"), "", kFile)),
         [](E& e) { return e.GetTNM("core_clk") != nullptr; }},
        {"group", VORT_OP(CreateGroup("out_pads", List("dout*"), kFile)),
         [](E& e) { return e.GetTNM("out_pads") != nullptr; }},
        {"timegrp",
         VORT_OP(CreateTimeGrp("all_regs", List("io_regs", "core_regs"), "", "", kFile)),
         nullptr},
        {"timegrp-typed",
         VORT_OP(CreateTimeGrp("core_ffs", List("u_core/*"), "FFs", "", kFile)),
         nullptr},
        {"timegrp-mixed",
         VORT_OP(CreateMixedTimeGrp("mixed", List("in_*", "u_core/*"), List("FFs", "LATCHes"), "", kFile)),
         nullptr},
        {"timegrp-clock-edge",
         VORT_OP(CreateGroup_ClockEdge("clk_fall", "clk_grp", "FALLING", "", kFile)),
         nullptr},
        {"tpthru",
         VORT_OP(CreateTPTHRU("tp_in", List("in_a<0>"), List("in_b<0>"), "", kFile)),
         nullptr},
        {"tpsync", VORT_OP(CreateTPSYNC("sync_pt", List("rst_sync"), "", kFile)),
         nullptr},
        {"iob", VORT_OP(CreateIOB(true, List("dout*"), "", kFile)),
         [](E& e) {
             // The lookup uses dout<3>, a name that the pattern dout* covers, not the pattern
             // itself.
             return e.GetBlockConstraint("dout<3>", "IOB", nullptr, false).str() == "TRUE";
         }},
        {"async-reg", VORT_OP(CreateAsyncRegister(true, List(kFlop), "", kFile)),
         [](E& e) {
             return e.GetBlockConstraint(kFlop, "ASYNC_REG", nullptr, false).str() == "TRUE";
         }},
        {"area-group",
         VORT_OP(CreateAreaGroup("AG_core", List("u_core/*"), "", kFile)),
         [](E& e) {
             // Only the presence of a value is checked here, not its text.
             return !e.GetBlockConstraint("u_core/*", "AREA_GROUP", nullptr, false).IsEmpty();
         }},
        {"init-list", VORT_OP(CreateInit("4'h6", List(kGate), "", kFile)),
         [](E& e) { return e.GetInitConstraint(kGate, "REG_MEM") != nullptr; }},
        {"init", VORT_OP(CreateInit("4'h8", kGate, "", kFile)),
         [](E& e) { return e.GetInitConstraint(kGate, "REG_MEM") != nullptr; }},
        {"bram-init-range",
         VORT_OP(CreateBRAMInit("0", "1", "64'h0123456789ABCDEF", "u_core", "REG_MEM", "", kFile)),
         [](E& e) { return e.GetInitConstraint("u_core", "REG_MEM") != nullptr; }},
        {"bram-init-parity",
         VORT_OP(CreateBRAMInit("a", "", "32'h0F", "u_core", "PARITY", "", kFile)),
         [](E& e) { return e.GetInitConstraint("u_core", "PARITY") != nullptr; }},
        {"temperature", VORT_OP(CreateTemperature("100", "", kFile)),
         [](E& e) { return e.GetGlobalConstraint("TEMPERATURE", nullptr).str() == "100 C"; }},
        {"voltage", VORT_OP(CreateVoltage("1.14", "", kFile)),
         [](E& e) { return e.GetGlobalConstraint("VOLTAGE", nullptr).str() == "1.14 V"; }},
    };
    // The same arrays built by List are reused on every call, since the table is built once.
    return cases;
}

// Each case gets its own workspace and engine, so no case sees the statements another case has
// added.
TEST_F(AuthoringEndToEndTest, EachCreationAppendsItsStatementAndReadsBack) {
    for (const Creation& c : Creations()) {
        Workspace workspace;
        auto engine = Open(workspace);
        ASSERT_TRUE(engine) << c.name;
        // The result converts through Made: a null constraint, a null array or an empty array
        // counts as a failure.
        ASSERT_TRUE(c.create(Manipulator(engine))) << c.name;
        engine = SaveAndReopen(engine, workspace, c.name);
        // The expected file holds what the save appends to the example's bytes.
        const std::string saved = ReadFile(workspace.ucf);
        const std::string expected = Repo() + "/tests/engine/authoring/expected/" + c.name + ".ucf";
        // The expected file is rewritten only when the save kept the example's bytes as a prefix;
        // otherwise the comparison below fails against the old file.
        if (Updating() && saved.compare(0, workspace.original.size(), workspace.original) == 0)
            std::ofstream(expected, std::ios::binary) << saved.substr(workspace.original.size());
        const std::string appended = ReadFile(expected);
        // A missing or empty expected file fails here, so an unrecorded case cannot pass.
        EXPECT_FALSE(appended.empty()) << c.name;
        // Comparing the whole file also catches a save that changes any statement of the example.
        EXPECT_EQ(saved, workspace.original + appended) << c.name;
        const auto added = Lines(appended);
        // When the reopening failed, it has already been reported, so the lookups are skipped
        // rather than run on a null engine.
        if (!engine)
            continue;
        // A case without a finding lookup passes this check, and relies on the text lookups below.
        EXPECT_TRUE(!c.find || c.find(*engine)) << c.name;
        for (const auto& line : added)
            EXPECT_NE(engine->GetConstraint(line.c_str()), nullptr) << c.name << ": " << line;
        manager->CloseEngine(engine, false);
    }
}

struct Edit {
    const char* label;
    // True when the edit changed the constraint that was already there.
    std::function<bool(IEngine&, IModelManipulator&)> edit;
    const char* before; // the statement as the example has it
    const char* after;  // as the save must write it
};

TEST_F(AuthoringEndToEndTest, AnEditRewritesOnlyItsOwnStatement) {
    using E = IEngine;
    using M = IModelManipulator;
    // Each edit returns true only when the creating call hands back the very constraint the lookup
    // found, that is, when it changed it in place instead of adding a new one.
    const Edit edits[] = {
        {"the clock period's value",
         [](E& e, M& m) {
             // When the example has no period on clk, old is null and the && stops before any
             // call.
             const auto* old = e.GetGlobalPeriod("clk");
             return old && m.CreateTimePeriod("clk", "TS_clk", "8", "ns", "HIGH", "50", "%", "", "",
                                              "", "", kFile) == old;
         },
         "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 10 ns HIGH 50%;",
         "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 8 ns HIGH 50%;"},
        {"the clock period's pulse, duty cycle and jitter",
         [](E& e, M& m) {
             const auto* old = e.GetGlobalPeriod("clk");
             return old && m.CreateTimePeriod("clk", "TS_clk", "10", "ns", "LOW", "45", "%", "100",
                                              "ps", "", "", kFile) == old;
         },
         "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 10 ns HIGH 50%;",
         "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 10 ns LOW 45% INPUT_JITTER 100 ps;"},
        {"the global OFFSET IN's value",
         [](E& e, M& m) {
             const auto* old = e.GetGlobalOffsetIn("clk");
             return old && m.CreateGlobalPadToSetup("clk", "2.5", "ns", "", "", kFile) == old;
         },
         "OFFSET = IN 2 ns VALID 4 ns BEFORE \"clk\";",
         "OFFSET = IN 2.5 ns VALID 4 ns BEFORE \"clk\";"},
        {"the global OFFSET OUT's value and phase",
         [](E& e, M& m) {
             const auto* old = e.GetGlobalOffsetOut("clk");
             return old && m.CreateGlobalClockToPad("clk", "5", "ns", "LOW", "", kFile) == old;
         },
         "OFFSET = OUT 6 ns AFTER \"clk\";", "OFFSET = OUT 5 ns AFTER \"clk\" LOW;"},
        {"a source-synchronous edit of the OFFSET IN",
         [](E& e, M& m) {
             // The existing constraint is passed in explicitly, and the edit counts only if that
             // same pointer is returned.
             auto* old = e.GetGlobalOffsetIn("clk");
             return old && m.CreateAdvancedSourceSyncPadToSetup("clk", "1", "ns", "", "", "3", "ns",
                                                                "LOW", old, "", kFile) == old;
         },
         "OFFSET = IN 2 ns VALID 4 ns BEFORE \"clk\";",
         "OFFSET = IN 1 ns VALID 3 ns BEFORE \"clk\" LOW;"},
        {"disabling a statement",
         [](E& e, M& m) {
             // Statements are looked up by their text without the trailing semicolon.
             Cs_Constraint* c = e.GetConstraint("NET \"rst\" TIG");
             return c && m.EnableConstraint(c, false);
         },
         "NET \"rst\" TIG;", "#DISABLED# NET \"rst\" TIG;"},
        {"disabling one attribute of three",
         [](E& e, M& m) {
             // The lookup names a single attribute of a line that carries three. The expected text
             // shows the save splitting that line so that only that attribute is marked disabled.
             Cs_Constraint* c = e.GetConstraint("NET \"led<1>\" SLEW = FAST");
             return c && m.EnableConstraint(c, false);
         },
         "NET \"led<1>\" LOC = \"P13\" | IOSTANDARD = LVCMOS33 | SLEW = FAST;",
         "NET \"led<1>\" LOC = \"P13\" | IOSTANDARD = LVCMOS33;\n"
         "#DISABLED# NET \"led<1>\" SLEW = FAST;"},
        {"deleting a statement",
         [](E& e, M& m) {
             // The before text of this case ends in a newline and after is empty, so Replaced
             // removes the whole line.
             Cs_Constraint* c =
                 e.GetConstraint("TIMESPEC \"TS_core\" = FROM \"io_regs\" TO \"core_regs\" 8 ns");
             return c && m.DeleteConstraint(c);
         },
         "TIMESPEC \"TS_core\" = FROM \"io_regs\" TO \"core_regs\" 8 ns;\n", ""},
    };
    for (const Edit& c : edits) {
        Workspace workspace;
        auto engine = Open(workspace);
        ASSERT_TRUE(engine) << c.label;
        EXPECT_TRUE(c.edit(*engine, Manipulator(engine))) << c.label;
        engine = SaveAndReopen(engine, workspace, c.label);
        // The whole file is compared, so any change outside the edited statement fails.
        EXPECT_EQ(ReadFile(workspace.ucf), Replaced(workspace.original, c.before, c.after))
            << c.label;
        if (engine)
            manager->CloseEngine(engine, false);
    }
}

// Nothing is expected of these operations' results. They must not crash, and SaveAndReopen must
// restore exactly what was saved, with no messages from the reading.
TEST_F(AuthoringEndToEndTest, BadValuesNeverCrashAndReadBackAsSaved) {
    using M = IModelManipulator;
    // A void std::function drops whatever the operation returns, so the table does not care
    // whether a bad value was refused or accepted.
    const std::pair<const char*, std::function<void(M&)>> cases[] = {
        {"a period of abc", VORT_OP(CreateTimePeriod("rst_sync", "TS_a", "abc", "ns", "HIGH", "50",
                                                     "%", "", "", "", "", kFile))},
        {"a period in an unknown unit",
         VORT_OP(CreateTimePeriod("rst_sync", "TS_a", "10", "furlongs", "HIGH", "50", "%", "", "",
                                  "", "", kFile))},
        {"a negative period", VORT_OP(CreateTimePeriod("rst_sync", "TS_a", "-10", "ns", "HIGH",
                                                       "50", "%", "", "", "", "", kFile))},
        {"the clock period edited to abc",
         VORT_OP(CreateTimePeriod("clk", "TS_clk", "abc", "", "HIGH", "abc", "", "x", "", "abc", "",
                                  kFile))},
        {"a relative period by a factor of abc",
         VORT_OP(CreateRelativePeriod("rst_sync", "TS_a", "TS_clk", "?", "abc", "", "abc", "", "",
                                      "", "", "", kFile))},
        {"an OFFSET IN of abc without a unit",
         VORT_OP(CreateGlobalPadToSetup("clk", "abc", "", "", "", kFile))},
        {"a FROM:TO of -3 without a unit",
         VORT_OP(
             CreateTimeFromTo("TS_b", "io_regs", "core_regs", "-3", "", List(), false, "", kFile))},
        {"an empty VOLTAGE", VORT_OP(CreateVoltage("", "", kFile))},
        {"a block RAM INIT range zz..1",
         VORT_OP(CreateBRAMInit("zz", "1", "8'h00", "u_core", "REG_MEM", "", kFile))},
    };
    for (const auto& c : cases) {
        Workspace workspace;
        auto engine = Open(workspace);
        ASSERT_TRUE(engine) << c.first;
        c.second(Manipulator(engine));
        engine = SaveAndReopen(engine, workspace, c.first);
        if (engine)
            manager->CloseEngine(engine, false);
    }
}

} // namespace
