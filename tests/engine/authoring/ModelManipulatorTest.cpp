// The manipulator's binding, enabling and deletion, and every creating operation's call to
// the constraints engine: its conversions, its argument order, and what a refusal, a
// missing constraints engine or a missing binding give.
#include "ManipulatorFixture.h"

namespace {

using namespace VorT;
using M = IModelManipulator;

// One row of the table that all three loops below share: the operation, the exact lines the
// recorder must hold after it, and how it behaves when every constraints-engine call is refused.
struct Call {
    // Printed with each failed expectation so the failing row can be found.
    const char* label;
    // Run against whichever manipulator the test supplies; only whether its result converts to
    // true is checked.
    Operation run;
    // Every line the recorder must hold after the call, in order; an empty list means the
    // constraints engine is never reached, as with an empty TPSYNC or area-group list.
    Lines expected;
    // True where SetModified 1 is still the last recorded line when every constraints-engine call
    // is refused: the advanced pad-to-setup offset, low skew, INIT on a list, IOB, asynchronous
    // registers and block memory INIT.
    bool marksWhenRefused = false;
};

// The rows pin down each conversion of text to argument. A value and its unit are recorded as
// value@unit-number, so '10','ns' gives 10@9 and '40','%' gives 40@11. An unreadable number with
// 'sec' ('abc','sec' for max skew) gives 0@12, the same as an empty value. An empty pulse word
// gives 1 and 'HIGH' gives 0. The edge word is matched by case: 'RISING' gives 0 and 'Rising'
// gives 1. A period's target TNM is created first under the net's own name.
const std::vector<Call>& Calls() {
    // Built once on first call and reused by every loop. More rows: three kind words for a mixed
    // time group give only two kinds, and a single word gives a second kind of 6. Group words such
    // as 'All RAMs' become short names (RAM), while other words pass through (g). Pad words in any
    // case on both ends turn a from-to into AddPadToPad and drop the THRU points. List operations
    // make one call per item, while THRU points of a from-to are joined by spaces into one
    // argument. Block memory '0','3' becomes the range 0..3, and an empty end leaves only the
    // start.
    static const std::vector<Call> calls = {
        {"period with jitter",
         VORT_OP(CreateTimePeriod("clk", "TS_clk", "10", "ns", "HIGH", "40", "%", "0.2", "ns", "3",
                                  "x", "f.ucf")),
         {"AddNetTnm clk|[clk]|f.ucf", "AddPeriodWithJitter TS_clk|clk|0|40@11|10@9|3|0.2@9|f.ucf",
          "SetModified 1"}},
        {"period, defaults",
         VORT_OP(CreateTimePeriod("clk", "TS", "8", "", "", "", "", "", "ns", "", "x", "f.ucf")),
         {"AddNetTnm clk|[clk]|f.ucf", "AddPeriod TS|clk|1|0@12|8@12|4294967295|f.ucf",
          "SetModified 1"}},
        {"relative period",
         VORT_OP(CreateRelativePeriod("c2", "TS_2", "TS_clk", "/", "2", "LOW", "1", "ns", "", "",
                                      "5", "x", "f.ucf")),
         {"AddNetTnm c2|[c2]|f.ucf", "AddRelativePeriod TS_2|c2|0|50@11|TS_clk|1|2|1@9|5|f.ucf",
          "SetModified 1"}},
        {"relative period with jitter",
         VORT_OP(CreateRelativePeriod("c2", "TS_2", "TS_clk", "*", "0.5", "", "abc", "ps", "3",
                                      "ps", "", "x", "f.ucf")),
         {"AddNetTnm c2|[c2]|f.ucf",
          "AddRelativePeriodWithJitter TS_2|c2|0|50@11|TS_clk|0|0.5|0@10|4294967295|3@10|f.ucf",
          "SetModified 1"}},
        {"global offset in",
         VORT_OP(CreateGlobalPadToSetup("clk", "2.5", "ns", "LOW", "x", "f.ucf")),
         {"AddGlobalOffset 0|2.5@9|0|clk|f.ucf", "SetModified 1"}},
        {"global offset out",
         VORT_OP(CreateGlobalClockToPad("clk", "2.5", "ns", "", "x", "f.ucf")),
         {"AddGlobalOffset 1|2.5@9|1|clk|f.ucf", "SetModified 1"}},
        {"port offset in",
         VORT_OP(CreatePortPadToSetup("p1", "1", "ns", "clk", "", "x", "f.ucf")),
         {"AddNetOffset p1|0|1@9|0|clk||f.ucf", "SetModified 1"}},
        {"port offset out",
         VORT_OP(CreatePortClockToPad("p1", "1", "ns", "clk", "", "x", "f.ucf")),
         {"AddNetOffset p1|1|1@9|1|clk||f.ucf", "SetModified 1"}},
        {"advanced offset in",
         VORT_OP(CreateAdvancedPadToSetup("u", "clk", "2", "ns", "g1", "g2", "cn", "LOW", "3", "ns",
                                          "ref", "u", "f.ucf")),
         {"AddAdvancedOffset g1|0|2@9|0|clk|g2|0|3@9|EXPANDED/7/cn|ref|0|0|f.ucf", "SetModified 1"},
         true},
        {"advanced offset in, no window",
         VORT_OP(CreateAdvancedPadToSetup("u", "clk", "2", "ns", "g1", "g2", "", "", "", "ns", "",
                                          "u", "f.ucf")),
         {"AddAdvancedOffset g1|0|2@9|0|clk|g2|0|null|EXPANDED/7/||0|0|f.ucf", "SetModified 1"},
         true},
        {"group offset in",
         VORT_OP(CreateAdvancedPadToSetup("clk", "2", "ns", "g1", "g2", "", "u", "f.ucf")),
         {"AddGroupOffset g1|0|2@9|0|clk|g2|f.ucf", "SetModified 1"}},
        {"group offset out",
         VORT_OP(CreateAdvancedClockToPad("clk", "2", "ns", "g1", "g2", "LOW", "u", "f.ucf")),
         {"AddGroupOffset g1|1|2@9|1|clk|g2|f.ucf", "SetModified 1"}},
        {"reference pin offset",
         VORT_OP(CreateAdvancedClockToPad_RefPin("clk", "2", "ns", "g1", "g2", "pin", "cn", "u",
                                                 "f.ucf")),
         {"AddAdvancedOffset g1|1|2@9|1|clk|g2|0|null|EXPANDED/7/cn|pin|0|0|f.ucf",
          "SetModified 1"}},
        {"reference pin offset, no value",
         VORT_OP(
             CreateAdvancedClockToPad_RefPin("clk", "", "ns", "g1", "g2", "pin", "", "u", "f.ucf")),
         {"AddAdvancedOffset g1|1|0@12|1|clk|g2|0|null|null|pin|0|0|f.ucf", "SetModified 1"}},
        {"source-synchronous offset",
         VORT_OP(CreateAdvancedSourceSyncPadToSetup("clk", "1", "ns", "g1", "g2", "4", "ns", "low",
                                                    nullptr, "u", "f.ucf")),
         {"AddSourceSyncOffset g1|0|1@9|0|clk|g2|1|4@9|f.ucf", "SetModified 1"}},
        {"pad to pad",
         VORT_OP(CreatePadToPad("TS_p", "7", "ns", "u", "f.ucf")),
         {"AddPadToPad TS_p|6|6|7@9|f.ucf", "SetModified 1"}},
        {"group",
         VORT_OP(CreateGroup("g", List("a", "b"), "f.ucf")),
         {"AddInstTnm g|[a,b]|f.ucf", "SetModified 1"}},
        {"instance TNM",
         VORT_OP(CreateInstTNM("g", List("a", "b"), "u", "f.ucf")),
         {"AddInstTnm g|[a,b]|f.ucf", "SetModified 1"}},
        {"net TNM, no members",
         VORT_OP(CreateNetTNM("g", List(), "u", "f.ucf")),
         {"AddNetTnm g|[]|f.ucf", "SetModified 1"}},
        {"pin TNM",
         VORT_OP(CreatePinTNM("g", List("i/p"), "u", "f.ucf")),
         {"AddPinTnm g|[i/p]|f.ucf", "SetModified 1"}},
        {"time group",
         VORT_OP(CreateTimeGrp("g", List("a"), "", "u", "f.ucf")),
         {"AddTimeGroup g|[a]|f.ucf", "SetModified 1"}},
        {"typed time group",
         VORT_OP(CreateTimeGrp("g", List("a"), "FFs", "u", "f.ucf")),
         {"AddTypedTimeGroup g|3|[a]|f.ucf", "SetModified 1"}},
        {"mixed time group",
         VORT_OP(
             CreateMixedTimeGrp("g", List("a", "b"), List("RAMs", "DSPs", "FFs"), "u", "f.ucf")),
         {"AddMixedTimeGroup g|{5,12}|[a,b]|f.ucf", "SetModified 1"}},
        {"mixed time group, short kinds",
         VORT_OP(CreateMixedTimeGrp("g", List("a", "b"), List("RAMs"), "u", "f.ucf")),
         {"AddMixedTimeGroup g|{5,6}|[a,b]|f.ucf", "SetModified 1"}},
        {"rising edge group",
         VORT_OP(CreateGroup_ClockEdge("g", "src", "RISING", "u", "f.ucf")),
         {"AddClockEdgeGroup g|0|src|f.ucf", "SetModified 1"}},
        {"edge word in other case",
         VORT_OP(CreateGroup_ClockEdge("g", "src", "Rising", "u", "f.ucf")),
         {"AddClockEdgeGroup g|1|src|f.ucf", "SetModified 1"}},
        {"TPTHRU",
         VORT_OP(CreateTPTHRU("tp", List("a", "b"), List("c"), "u", "f.ucf")),
         {"AddTpThru tp|a|f.ucf", "AddTpThru tp|b|f.ucf", "AddTpThru tp|c|f.ucf", "SetModified 1"}},
        {"TPSYNC",
         VORT_OP(CreateTPSYNC("ts", List("a"), "u", "f.ucf")),
         {"AddTpSync ts|a|f.ucf", "SetModified 1"}},
        {"TPSYNC, empty", VORT_OP(CreateTPSYNC("ts", List(), "u", "f.ucf")), {}},
        {"from to",
         VORT_OP(CreateTimeFromTo("TS_a", "All Flip Flops", "grp_a", "5", "ns", List(), false, "u",
                                  "f.ucf")),
         {"AddFromTo TS_a|FF|grp_a|5@9|f.ucf", "SetModified 1"}},
        {"from thru to",
         VORT_OP(CreateTimeFromTo("TS_a", "All RAMs", "All DSPs", "5", "ns", List("a", "b", "c"),
                                  true, "u", "f.ucf")),
         {"AddFromToThru TS_a|RAM|DSP|a b c|5@9|f.ucf", "SetModified 1"}},
        {"from all pads to all pads",
         VORT_OP(CreateTimeFromTo("TS_a", "all pads", "All Pads", "5", "ns", List("a"), true, "u",
                                  "f.ucf")),
         {"AddPadToPad TS_a|6|6|5@9|f.ucf", "SetModified 1"}},
        {"relative from to",
         VORT_OP(CreateRelativeFromTo("TS_r", "All Pads", "All Pads", "TS_a", "*", "0.5", List(),
                                      false, "u", "f.ucf")),
         {"AddRelativeFromTo TS_r|PAD|PAD|TS_a|0|0.5|f.ucf", "SetModified 1"}},
        {"relative from thru to",
         VORT_OP(CreateRelativeFromTo("TS_r", "g", "All Latches", "TS_a", "/", "2", List("t"),
                                      false, "u", "f.ucf")),
         {"AddRelativeFromToThru TS_r|g|LATCH|t|TS_a|1|2|f.ucf", "SetModified 1"}},
        {"from to TIG",
         VORT_OP(CreateFromToTIg("TIG_1", "All CPUs", "All HSIOs", List(), "u", "f.ucf")),
         {"AddFromToTig TIG_1|CPU|HSIO|f.ucf", "SetModified 1"}},
        {"from thru to TIG",
         VORT_OP(CreateFromToTIg("TIG_1", "All MULTs", "All Partition Pins", List("a", "b"), "u",
                                 "f.ucf")),
         {"AddFromToTigThru TIG_1|MULT|PPS|a b|f.ucf", "SetModified 1"}},
        {"net TIG, no net",
         VORT_OP(CreateTIg("TS_x", List(), "u", "f.ucf")),
         {"AddNetTig TS_x||f.ucf", "SetModified 1"}},
        {"net TIG",
         VORT_OP(CreateTIg("TS_x", List("n1", "n2"), "u", "f.ucf")),
         {"AddNetTig TS_x|n1|f.ucf", "AddNetTig TS_x|n2|f.ucf", "SetModified 1"}},
        {"net max delay",
         VORT_OP(CreateNetMaxDelay("n", "3", "ps", "u", "f.ucf")),
         {"AddNetMaxDelay n|3@10|f.ucf", "SetModified 1"}},
        {"net max skew, no number, no unit",
         VORT_OP(CreateNetMaxSkew("n", "abc", "sec", "u", "f.ucf")),
         {"AddNetMaxSkew n|0@12|f.ucf", "SetModified 1"}},
        {"low skew",
         VORT_OP(CreateLowSkew(List("n1", "n2"), "u", "f.ucf")),
         {"AddLowSkew n1|1|f.ucf", "AddLowSkew n2|1|f.ucf", "SetModified 1"},
         true},
        {"low skew, empty", VORT_OP(CreateLowSkew(List(), "u", "f.ucf")), {"SetModified 1"}, true},
        {"feedback",
         VORT_OP(CreateFeedback("a", "b", "1.5", "ns", "u", "f.ucf")),
         {"AddFeedback 1.5@9|a|b|f.ucf", "SetModified 1"}},
        {"temperature",
         VORT_OP(CreateTemperature("85", "u", "f.ucf")),
         {"AddTemperature 85@5|f.ucf", "SetModified 1"}},
        {"voltage",
         VORT_OP(CreateVoltage("1.2", "u", "f.ucf")),
         {"AddVoltage 1.2|f.ucf", "SetModified 1"}},
        {"INIT on instances",
         VORT_OP(CreateInit("0F", List("i1", "i2"), "u", "f.ucf")),
         {"AddInit 0F|0||i1|f.ucf", "AddInit 0F|0||i2|f.ucf", "SetModified 1"},
         true},
        {"INIT, no instances",
         VORT_OP(CreateInit("0F", List(), "u", "f.ucf")),
         {"SetModified 1"},
         true},
        {"INIT on one instance",
         VORT_OP(CreateInit("0F", "i1", "u", "f.ucf")),
         {"AddInit 0F|0||i1|f.ucf", "SetModified 1"}},
        {"IOB",
         VORT_OP(CreateIOB(false, List("a"), "u", "f.ucf")),
         {"AddIob a|0|f.ucf", "SetModified 1"},
         true},
        {"block memory INIT",
         VORT_OP(CreateBRAMInit("0", "3", "FF", "ram", "reg_mem", "u", "f.ucf")),
         {"AddInit FF|0|0..3|ram|f.ucf", "SetModified 1"},
         true},
        {"block memory parity INIT",
         VORT_OP(CreateBRAMInit("7", "", "FF", "ram", "PARITY", "u", "f.ucf")),
         {"AddInit FF|1|7|ram|f.ucf", "SetModified 1"},
         true},
        {"asynchronous register",
         VORT_OP(CreateAsyncRegister(true, List("a", "b"), "u", "f.ucf")),
         {"AddAsyncReg a|1|f.ucf", "AddAsyncReg b|1|f.ucf", "SetModified 1"},
         true},
        {"area group",
         VORT_OP(CreateAreaGroup("AG", List("a"), "u", "f.ucf")),
         {"AddAreaGroup AG|a|1|f.ucf", "SetModified 1"}},
        {"area group, empty", VORT_OP(CreateAreaGroup("AG", List(), "u", "f.ucf")), {}},
    };
    return calls;
}

// Runs every row on the fixture's bound manipulator and checks both the result and the exact
// recorded lines, which fixes each conversion and the order of the calls.
TEST_F(ManipulatorTest, EveryOperationConvertsItsTextsAndCallsTheConstraintsEngineInOrder) {
    for (const Call& call : Calls()) {
        // The recorder keeps its lines across rows, so each row starts from an empty list and is
        // compared alone.
        ece.calls.clear();
        // A row that reaches the constraints engine and marks the design gives something.
        EXPECT_EQ(bool(call.run(*manipulator)), call.expected.size() > 1) << call.label;
        // Comparing whole lists fails on a missing, extra or reordered call as well as on a wrong
        // argument.
        EXPECT_EQ(ece.calls, call.expected) << call.label;
    }
}

// Every constraints-engine call is refused; no row may give anything, and the design is marked
// only in the rows flagged marksWhenRefused.
TEST_F(ManipulatorTest, ARefusalGivesNothingAndMarksOnlyWhereTheOperationAlwaysMarks) {
    // The empty prefix begins every recorded line, so each creating call is recorded and then
    // returns null.
    ece.refusing = {""};
    for (const Call& call : Calls()) {
        ece.calls.clear();
        EXPECT_FALSE(call.run(*manipulator)) << call.label;
        // Only the last line counts: an operation may stop after its first refused call, as a
        // period does when its TNM is refused, so 'marked' means SetModified 1 came after the
        // refusals.
        const bool marked = !ece.calls.empty() && ece.calls.back() == "SetModified 1";
        EXPECT_EQ(marked, call.marksWhenRefused) << call.label;
    }
    // The recorder adds to made only after a call passes the refusal check, so across all rows
    // nothing may have been accepted.
    EXPECT_TRUE(ece.made.empty());
}

// Neither a manipulator never given a model nor one bound to an engine created without the
// fixture's recorder may create anything.
TEST_F(ManipulatorTest, WithoutBindingOrConstraintsEngineNothingIsCreated) {
    auto unbound = Factory()->CreateModelManipulator();
    auto bare = Factory()->CreateModelManipulator();
    auto engineWithoutEce = Factory()->CreateEngine();
    bare->SetModel(engineWithoutEce);
    for (const Call& call : Calls()) {
        EXPECT_FALSE(call.run(*unbound)) << call.label << ", unbound";
        EXPECT_FALSE(call.run(*bare)) << call.label << ", no constraints engine";
    }
    // Both loops together must leave the fixture's recorder untouched.
    EXPECT_TRUE(ece.calls.empty());
}

// SetModel answers 1 in all three cases below; only the later creations and edits show whether the
// binding changed.
TEST_F(ManipulatorTest, BindingKeepsTheLastEngineAndOnlyAnEngine) {
    auto other = Factory()->CreateEngine();
    // A string array is not an engine, so the fixture's engine stays bound and the voltage below
    // still reaches the recorder.
    EXPECT_EQ(manipulator->SetModel(Factory()->CreateStringArray()), 1);
    EXPECT_TRUE(manipulator->CreateVoltage("1", "", "")) << "a non-engine keeps the binding";
    // Binding another engine replaces the fixture's one, even though the new one cannot create
    // anything.
    EXPECT_EQ(manipulator->SetModel(other), 1);
    EXPECT_FALSE(manipulator->CreateVoltage("1", "", "")) << "bound to an engine without ECE";
    // Binding null leaves the manipulator with no engine at all.
    EXPECT_EQ(manipulator->SetModel(nullptr), 1);
    // Clearing here makes the last check cover only what happens after unbinding.
    ece.calls.clear();
    // made holds at least the voltage constraint created above, which the recorder still owns, so
    // the pointer is valid.
    EXPECT_FALSE(manipulator->DeleteConstraint(ece.made.front()));
    EXPECT_FALSE(manipulator->EnableConstraint(ece.made.front(), false));
    // A refused enable must leave the constraint as it was.
    EXPECT_TRUE(ece.made.front()->IsEnabled());
    EXPECT_TRUE(ece.calls.empty()) << "unbound, nothing reaches the constraints engine";
}

// Null input, enabling what is already enabled and deleting an unheld constraint must leave the
// engine unmarked; a real disable and a real deletion follow.
TEST_F(ManipulatorTest, EnablingAndDeletingMarkTheDesignOnlyWhenSomethingChanged) {
    // Held as if read from the UCF, so it is live in the recorder and can be removed.
    Cs_Constraint* held = ece.Hold(std::make_unique<Cs_Constraint_TimeGrp>("g", "a"));
    // Never held, so the recorder's RemoveConstraint finds it not live and answers false.
    Cs_Constraint_TimeGrp stranger("s", "");
    EXPECT_FALSE(manipulator->EnableConstraint(nullptr, true));
    // Enabling an already enabled constraint still answers true.
    EXPECT_TRUE(manipulator->EnableConstraint(held, true));
    EXPECT_FALSE(manipulator->DeleteConstraint(&stranger));
    // The engine's own flag, not the recorder's lines, shows that nothing so far counted as a
    // change.
    EXPECT_FALSE(engine->IsModified());
    EXPECT_TRUE(manipulator->EnableConstraint(held, false));
    EXPECT_FALSE(held->IsEnabled());
    EXPECT_TRUE(manipulator->DeleteConstraint(held));
    // The recorder drops it from its live list but still owns it, so held remains a valid pointer.
    EXPECT_FALSE(ece.Holds(held));
    // Enabling records no line. Each removal attempt records its formatted attribute, with an
    // empty member list leaving nothing after '= ', and each attempt is followed by SetModified 1
    // in the recorder.
    EXPECT_EQ(ece.calls, (Lines{"RemoveConstraint TIMEGRP \"s\" = ", "SetModified 1",
                                "RemoveConstraint TIMEGRP \"g\" = a", "SetModified 1"}));
}

} // namespace
