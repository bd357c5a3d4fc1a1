// OFFSETs: which existing constraint the global and port forms edit in place, the phase
// rule, the caller's constraint of the source-synchronous form, and the phase of the
// 13-text advanced form.
#include "ManipulatorFixture.h"

namespace {

using namespace VorT;

// A null port leaves the target null, which gives the global form. The phase starts at LOW so that
// the tests can see whether an edit with an empty phase text keeps it.
std::unique_ptr<Cs_Constraint_Offset> Offset(Cs_Constraint_Offset::DIRECTION direction,
                                             const char* port, const char* clock) {
    std::unique_ptr<Cs_ResSpec> target;
    if (port)
        target = std::make_unique<Cs_ResSpec_TypeName>("NET", Cs_ResSpec_TypeName::NET, port);
    auto offset = std::make_unique<Cs_Constraint_Offset>(direction, std::move(target));
    offset->SetClockResSpec("NET", Cs_ResSpec_TypeName::NET, clock);
    offset->SetClockPhase(Cs_Constraint_Offset::PHASE_LOW);
    return offset;
}

const char* ClockOf(const Cs_Constraint_Offset* offset) {
    // The cast assumes that the clock was set as a type-and-name spec, as Offset sets it.
    return static_cast<const Cs_ResSpec_TypeName*>(offset->GetClockResSpec())->GetMatchName();
}

struct Existing {
    const char* label;
    Cs_Constraint_Offset::DIRECTION direction;
    bool onPort;
    bool fromUcf;
    bool edited;
};

TEST_F(ManipulatorTest, GlobalAndPortOffsetsEditOnlyWhatTheirRuleAllows) {
    using O = Cs_Constraint_Offset;
    // Only UCF constraints are edited, with one exception: a port OUT from the netlist is edited
    // as well.
    const Existing cases[] = {
        {"global in from the UCF", O::IN, false, true, true},
        {"global in from the netlist", O::IN, false, false, false},
        {"global out from the UCF", O::OUT, false, true, true},
        {"global out from the netlist", O::OUT, false, false, false},
        {"port in from the UCF", O::IN, true, true, true},
        {"port in from the netlist", O::IN, true, false, false},
        {"port out from the UCF", O::OUT, true, true, true},
        {"port out from the netlist", O::OUT, true, false, true},
    };
    for (const Existing& c : cases) {
        // A fresh recorder per case makes made and calls start empty for each case.
        RecordingConstraintsEngine fresh;
        engine->SetExpandedConstraintsEngine(CommonI::RefCountPtr<CitI::IInterface>(
            static_cast<EceI::IExpandedConstraintsEngine*>(&fresh)));
        auto offset = Offset(c.direction, c.onPort ? "p1" : nullptr, "clk");
        // Hold and HoldFromNetlist are the two origins that decide, per the table, whether the
        // existing constraint gets edited.
        O* held =
            c.fromUcf ? fresh.Hold(std::move(offset)) : fresh.HoldFromNetlist(std::move(offset));
        const bool in = c.direction == O::IN;
        O* result =
            c.onPort
                ? (in ? manipulator->CreatePortPadToSetup("p1", "2.5", "ns", "clk2", "", "",
                                                          "f.ucf")
                      : manipulator->CreatePortClockToPad("p1", "2.5", "ns", "clk2", "", "",
                                                          "f.ucf"))
                : (in ? manipulator->CreateGlobalPadToSetup("clk", "2.5", "ns", "", "", "f.ucf")
                      : manipulator->CreateGlobalClockToPad("clk", "2.5", "ns", "", "", "f.ucf"));
        ASSERT_NE(result, nullptr) << c.label;
        // The result is the held pointer exactly when the case expects an edit in place.
        EXPECT_EQ(result == held, c.edited) << c.label;
        // Nothing new is made when the existing constraint was edited.
        EXPECT_EQ(fresh.made.empty(), c.edited) << c.label;
        EXPECT_EQ(fresh.calls.back(), "SetModified 1") << c.label;
        if (c.edited) {
            EXPECT_EQ(held->GetValue(), Cs_UnitValue(2.5, Cs_UnitValue::NS)) << c.label;
            EXPECT_EQ(held->GetClockPhase(), O::PHASE_LOW) << c.label << ": empty phase keeps it";
            // The port forms take the clock from their clock argument, clk2; the global forms keep
            // clk, which names the constraint they match.
            EXPECT_STREQ(ClockOf(held), c.onPort ? "clk2" : "clk") << c.label;
        }
        // The engine is detached before fresh, a loop local, is destroyed at the end of the
        // iteration.
        engine->SetExpandedConstraintsEngine(nullptr);
    }
}

TEST_F(ManipulatorTest, APhaseTextSetsThePhaseOfEditedAndNewOffsets) {
    using O = Cs_Constraint_Offset;
    // A port OUT held from the netlist is edited in place, as the table above shows, so the new
    // phase must appear on held.
    O* held = ece.HoldFromNetlist(Offset(O::OUT, "p1", "clk"));
    EXPECT_EQ(
        manipulator->CreatePortClockToPad("p1", "1", "ns", "c", "high", "", "")->GetClockPhase(),
        O::PHASE_HIGH);
    // The lowercase text "high" is accepted.
    EXPECT_EQ(held->GetClockPhase(), O::PHASE_HIGH);
    // The guard gives "" when there is no clock spec, so a missing spec fails the comparison
    // instead of crashing.
    EXPECT_STREQ(
        held->GetClockResSpec()
            ? static_cast<const Cs_ResSpec_TypeName*>(held->GetClockResSpec())->GetDesObjTypeName()
            : "",
        "EXPANDED");
    const struct {
        const char* phase;
        O::PHASE expected;
    } phases[] = {{"LOW", O::PHASE_LOW}, {"rise", O::PHASE_HIGH}, {"", O::PHASE_NONE}};
    for (const auto& p : phases) {
        EXPECT_EQ(
            manipulator->CreateGlobalPadToSetup("clk", "1", "ns", p.phase, "", "")->GetClockPhase(),
            p.expected)
            << p.phase;
        EXPECT_EQ(manipulator->CreateAdvancedClockToPad("clk", "1", "ns", "g", "", p.phase, "", "")
                      ->GetClockPhase(),
                  p.expected)
            << p.phase;
        // Mended: the 13-text form applies its phase text like every other OFFSET operation.
        EXPECT_EQ(manipulator
                      ->CreateAdvancedPadToSetup("", "clk", "1", "ns", "g", "", "cn", p.phase, "",
                                                 "", "", "", "")
                      ->GetClockPhase(),
                  p.expected)
            << p.phase;
    }
}

TEST_F(ManipulatorTest, TheSourceSynchronousFormEditsTheCallersConstraintWithoutLookingItUp) {
    using O = Cs_Constraint_Offset;
    // stranger is not held by the recorder, so no lookup could have found it.
    O stranger(O::IN, nullptr);
    O* result = manipulator->CreateAdvancedSourceSyncPadToSetup("clk", "1", "ns", "g", "g2", "4",
                                                                "ns", "LOW", &stranger, "", "");
    EXPECT_EQ(result, &stranger);
    EXPECT_EQ(stranger.GetValue(), Cs_UnitValue(1, Cs_UnitValue::NS));
    ASSERT_TRUE(stranger.GetDuration().HasValue());
    EXPECT_EQ(stranger.GetDuration().GetValue(), Cs_UnitValue(4, Cs_UnitValue::NS));
    EXPECT_EQ(stranger.GetClockPhase(), O::PHASE_LOW);
    // The only call logged is the modified mark; nothing is added to the recorder or removed from
    // it.
    EXPECT_EQ(ece.calls, Lines{"SetModified 1"});
}

} // namespace
