// Periods: the TNM they target, editing the period read from the constraints file, the
// jitter rule, and what happens when no TNM can be had; pad-to-pad delays; the constraints
// the several-at-once operations hand back.
#include "ManipulatorFixture.h"

namespace {

using namespace VorT;
using P = Cs_Constraint_Period;
using M = IModelManipulator;

// Starts each test with a UCF TNM and a UCF period on it, so period creation on net clk finds
// something to edit instead of asking the constraints engine for new constraints.
class ManipulatorPeriodTest : public ManipulatorTest {
protected:
    // The UCF's group clk_grp on net clk, with its period TS_old holding a jitter.
    ManipulatorPeriodTest() {
        ece.Hold(NetTnm("clk_grp", "clk"));
        // Hold keeps neither constraint in made, so an edit can be told from a creation; period
        // points into the recorder, which owns it.
        period = ece.Hold(std::make_unique<P>("TS_old", "clk_grp"));
        period->SetInputJitter(Cs_UnitValue(0.3, Cs_UnitValue::NS));
    }
    P* period = nullptr;
};

// Each call edits the held period in place. Jitter text '0.1' sets a jitter and an empty text
// clears it; the second empty case checks that clearing an absent jitter still returns the period.
TEST_F(ManipulatorPeriodTest, TheUcfPeriodOfTheGroupIsEditedAndItsJitterFollowsTheJitterText) {
    const struct {
        const char* jitter;
        bool holdsJitter;
    } cases[] = {{"0.1", true}, {"", false}, {"", false}};
    for (const auto& c : cases) {
        ece.calls.clear();
        // The same pointer comes back, not a new constraint, and the only recorded line is the
        // mark.
        EXPECT_EQ(manipulator->CreateTimePeriod("clk", "TS_new", "5", "ns", "", "40", "%", c.jitter,
                                                "ns", "2", "", ""),
                  period);
        EXPECT_EQ(period->GetInputJitter().HasValue(), c.holdsJitter)
            << "jitter '" << c.jitter << "'";
        EXPECT_EQ(ece.calls, Lines{"SetModified 1"});
    }
    EXPECT_STREQ(period->GetName(), "TS_old") << "the name is not applied";
    EXPECT_EQ(period->GetValue(), Cs_UnitValue(5, Cs_UnitValue::NS));
    EXPECT_EQ(period->GetDutyCycle(), Cs_UnitValue(40, Cs_UnitValue::PERCENT));
    // An empty pulse word on an edit gives PULSE_LOW.
    EXPECT_EQ(period->GetPulseStart(), P::PULSE_LOW);
    EXPECT_EQ(period->GetPriority(), 2);
}

// The relative edit sets PULSE_HIGH whatever the pulse word, keeps the 30% duty cycle set below,
// takes '/' as DIVIDE, takes an empty priority as PRIORITY_DEF, and clears the fixture's 0.3 ns
// jitter because the jitter text is empty.
TEST_F(ManipulatorPeriodTest, ARelativeEditStartsHighKeepsTheDutyCycleAndTakesTheReference) {
    period->SetDutyCycle(Cs_UnitValue(30, Cs_UnitValue::PERCENT));
    EXPECT_EQ(manipulator->CreateRelativePeriod("clk", "TS_n", "TS_ref", "/", "4", "LOW", "2", "ns",
                                                "", "", "", "", ""),
              period);
    EXPECT_EQ(period->GetPulseStart(), P::PULSE_HIGH);
    EXPECT_EQ(period->GetDutyCycle(), Cs_UnitValue(30, Cs_UnitValue::PERCENT));
    EXPECT_EQ(period->GetReference(), "TS_ref");
    EXPECT_EQ(period->GetFactorOp(), P::DIVIDE);
    EXPECT_EQ(period->GetFactor(), 4);
    EXPECT_EQ(period->GetPhase(), Cs_UnitValue(2, Cs_UnitValue::NS));
    EXPECT_EQ(period->GetPriority(), P::PRIORITY_DEF);
    EXPECT_FALSE(period->GetInputJitter().HasValue());
    EXPECT_EQ(ece.calls, Lines{"SetModified 1"});
}

// clk has a UCF TNM, so TS_a targets clk_grp without a new TNM. clk2's only TNM and its period
// TS_net come from the netlist, so a net TNM named clk2 is created and a new TS_b is asked for
// rather than TS_net being edited.
TEST_F(ManipulatorTest, APeriodTargetsTheUcfTnmByItsNameOrANewNetTnm) {
    ece.Hold(NetTnm("clk_grp", "clk"));
    ece.HoldFromNetlist(NetTnm("net_grp", "clk2"));
    ece.HoldFromNetlist(std::make_unique<P>("TS_net", "net_grp"));
    manipulator->CreateTimePeriod("clk", "TS_a", "5", "ns", "HIGH", "", "", "", "", "", "", "f");
    manipulator->CreateTimePeriod("clk2", "TS_b", "5", "ns", "HIGH", "", "", "", "", "", "", "f");
    EXPECT_EQ(ece.calls, (Lines{"AddPeriod TS_a|clk_grp|0|0@12|5@9|4294967295|f", "SetModified 1",
                                "AddNetTnm clk2|[clk2]|f",
                                "AddPeriod TS_b|clk2|0|0@12|5@9|4294967295|f", "SetModified 1"}));
}

// A refused TNM stops the operation before any period call, and a refused period leaves the new
// TNM in place; either way the result is null and the engine stays unmarked.
TEST_F(ManipulatorTest, WithoutATnmNoPeriodIsAskedForAndARefusedPeriodKeepsItsNewTnm) {
    using Run = std::function<P*(M&)>;
    const Run absolute =
        VORT_OP(CreateTimePeriod("clk", "TS", "1", "ns", "", "", "", "", "", "", "", "f"));
    const Run relative =
        VORT_OP(CreateRelativePeriod("clk", "TS", "R", "", "", "", "", "", "", "", "", "", "f"));
    // The trailing spaces in 'AddPeriod ' and 'AddRelativePeriod ' keep these prefixes from
    // matching the WithJitter calls. In the relative case an empty operator word records 1, the
    // same as '/', and an empty factor records 0.
    const struct {
        const char* refused;
        Run run;
        Lines expected;
    } cases[] = {
        {"AddNetTnm", absolute, {"AddNetTnm clk|[clk]|f"}},
        {"AddNetTnm", relative, {"AddNetTnm clk|[clk]|f"}},
        {"AddPeriod ",
         absolute,
         {"AddNetTnm clk|[clk]|f", "AddPeriod TS|clk|1|0@12|1@9|4294967295|f"}},
        {"AddRelativePeriod ",
         relative,
         {"AddNetTnm clk|[clk]|f", "AddRelativePeriod TS|clk|0|50@11|R|1|0|0@12|4294967295|f"}},
    };
    for (const auto& c : cases) {
        ece.refusing = {c.refused};
        ece.calls.clear();
        EXPECT_EQ(c.run(*manipulator), nullptr) << c.refused;
        EXPECT_EQ(ece.calls, c.expected) << c.refused;
    }
    // No case marked the engine, including those where the TNM was accepted.
    EXPECT_FALSE(engine->IsModified());
}

// A netlist MaxDelay from group PADS to PADS counts as the pad-to-pad delay, so both pad-to-pad
// paths rename and revalue it rather than creating one.
TEST_F(ManipulatorTest, ThePadToPadDelayIsEditedWhateverItsSourceAlsoFromAllPadsToAllPads) {
    auto pads = [] {
        return std::make_unique<Cs_ResSpec_TypeName>("PADS", Cs_ResSpec_TypeName::GROUP, "*");
    };
    auto* held = ece.HoldFromNetlist(std::make_unique<Cs_Constraint_MaxDelay>(
        "TS_p", std::make_unique<Cs_ResSpec_Path>(pads(), std::vector<std::string>{}, pads())));
    EXPECT_EQ(manipulator->CreatePadToPad("TS_q", "3", "ns", "", "f"), held);
    EXPECT_STREQ(held->GetName(), "TS_q");
    // Pad words differing only in case still count, and the THRU list and the data-path flag are
    // dropped.
    EXPECT_EQ(manipulator->CreateTimeFromTo("TS_r", "All Pads", "ALL PADS", "4", "ps", List("t"),
                                            true, "", "f"),
              held);
    EXPECT_STREQ(held->GetName(), "TS_r");
    EXPECT_EQ(held->GetValue(), Cs_UnitValue(4, Cs_UnitValue::PS));
    EXPECT_FALSE(held->IsDataPathOnly()) << "the data-path flag is dropped with the THRU points";
    // Two edits give two marks and no creating call.
    EXPECT_EQ(ece.calls, (Lines{"SetModified 1", "SetModified 1"}));
    // Groups other than pads create a new delay that keeps the data-path flag.
    auto* delay =
        manipulator->CreateTimeFromTo("TS_s", "g1", "g2", "4", "ps", List(), true, "", "f");
    // ASSERT stops the test before the dereference if creation failed.
    ASSERT_NE(delay, nullptr);
    EXPECT_TRUE(delay->IsDataPathOnly());
}

// Each case refuses one item by a prefix naming it; the returned array must list exactly the
// accepted constraints, in creation order.
TEST_F(ManipulatorTest, SeveralAtOnceHandBackWhatWasMadeInOrderAndSkipRefusals) {
    using Many = std::function<M::ConstraintsRef(M&)>;
    const struct {
        const char* refused;
        Many run;
    } cases[] = {
        {"AddTpThru tp|b", VORT_OP(CreateTPTHRU("tp", List("a", "b"), List("c"), "", ""))},
        {"AddTpSync ts|a", VORT_OP(CreateTPSYNC("ts", List("a", "b"), "", ""))},
        {"AddNetTig t|n2", VORT_OP(CreateTIg("t", List("n1", "n2", "n3"), "", ""))},
        {"AddLowSkew n1", VORT_OP(CreateLowSkew(List("n1", "n2"), "", ""))},
        {"AddIob b", VORT_OP(CreateIOB(true, List("a", "b"), "", ""))},
        {"AddAsyncReg a", VORT_OP(CreateAsyncRegister(true, List("a", "b"), "", ""))},
        {"AddAreaGroup AG|a", VORT_OP(CreateAreaGroup("AG", List("a", "b"), "", ""))},
        {"AddInit 0|0||a", VORT_OP(CreateInit("0", List("a", "b"), "", ""))},
    };
    for (const auto& c : cases) {
        ece.refusing = {c.refused};
        // Cleared so that made lists only this case's constraints.
        ece.made.clear();
        const auto array = c.run(*manipulator);
        EXPECT_EQ(Contents(array), ece.made) << c.refused;
        // Guards against a case whose every item was refused, in which both sides would be empty
        // and the comparison would pass trivially.
        EXPECT_FALSE(ece.made.empty()) << c.refused;
    }
}

} // namespace
