// The design's operating conditions: a new TEMPERATURE or VOLTAGE replaces the first one the
// design holds, and a refusal leaves the design with the one it had.
#include "ManipulatorFixture.h"

namespace {

using namespace VorT;

// run performs the creating operation; make builds an existing condition with a given value; added
// and removed are the call-log lines expected for the new one and the replaced one.
struct Condition {
    const char* label;
    std::function<Cs_Constraint*(IModelManipulator&)> run;
    std::function<std::unique_ptr<Cs_Constraint>(double)> make;
    const char* added;
    const char* removed;
};

const Condition kConditions[] = {
    {"temperature", [](IModelManipulator& m) { return m.CreateTemperature("85", "", "f"); },
     [](double v) {
         return std::make_unique<Cs_Constraint_Temperature>(Cs_UnitValue(v, Cs_UnitValue::CELSIUS));
     },
     "AddTemperature 85@5|f", "RemoveConstraint TEMPERATURE = 25 C"},
    {"voltage", [](IModelManipulator& m) { return m.CreateVoltage("1.2", "", "f"); },
     [](double v) {
         return std::make_unique<Cs_Constraint_Voltage>(Cs_UnitValue(v, Cs_UnitValue::VOLT));
     },
     "AddVoltage 1.2|f", "RemoveConstraint VOLTAGE = 25 V"},
};

TEST_F(ManipulatorTest, ANewConditionReplacesOnlyTheFirstExistingOneOnceItExists) {
    for (const Condition& c : kConditions) {
        // With 25 and 30 held, only the one made first, at 25, should be removed.
        Cs_Constraint* first = ece.Hold(c.make(25));
        Cs_Constraint* second = ece.Hold(c.make(30));
        // Clearing after holding means that only the manipulator's own calls are compared.
        ece.calls.clear();
        Cs_Constraint* created = c.run(*manipulator);
        ASSERT_NE(created, nullptr) << c.label;
        // The order checked is: add first, then remove, then mark modified.
        EXPECT_EQ(ece.calls, (Lines{c.added, c.removed, "SetModified 1"})) << c.label;
        EXPECT_FALSE(ece.Holds(first)) << c.label;
        EXPECT_TRUE(ece.Holds(second)) << c.label;
        EXPECT_TRUE(ece.Holds(created)) << c.label;
    }
}

TEST_F(ManipulatorTest, ARefusedConditionLeavesTheOldOneAndTheDesignUnmodified) {
    // Under this setting the test expects every creation to return null and to log only its add
    // call.
    ece.refusing = {""};
    for (const Condition& c : kConditions) {
        Cs_Constraint* old = ece.Hold(c.make(25));
        ece.calls.clear();
        EXPECT_EQ(c.run(*manipulator), nullptr) << c.label;
        EXPECT_EQ(ece.calls, Lines{c.added}) << c.label;
        EXPECT_TRUE(ece.Holds(old)) << c.label;
    }
    // Neither refusal may mark the model modified.
    EXPECT_FALSE(engine->IsModified());
}

} // namespace
