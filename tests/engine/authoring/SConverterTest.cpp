// Every row of the conversion tables, in both directions, with the fallbacks of each.
#include "VorC/Engine/SConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VorC::Engine::SConverter;

// One table row: for text-to-code checks the text is the input and the code the expected result,
// and for code-to-text checks the other way round.
template <class Code> struct Row {
    const char* text;
    Code code;
};

TEST(SConverter, UnitsReadAndWriteTheirWordsAndFallBack) {
    // Matching ignores case ("NS" gives 9, "mhz" gives 1) but must be exact otherwise: empty text,
    // "s", a trailing space or a long form all fall back to 12.
    const Row<int> units[] = {{"ps", 10}, {"ns", 9},  {"us", 8},   {"ms", 7},      {"GHz", 2},
                              {"MHz", 1}, {"KHz", 0}, {"%", 11},   {"NS", 9},      {"mhz", 1},
                              {"", 12},   {"s", 12},  {"ns ", 12}, {"nanosec", 12}};
    for (const auto& row : units)
        EXPECT_EQ(SConverter::GetUnit(row.text), row.code) << "unit text '" << row.text << "'";

    // Writing codes back gives the word for 0 to 2 and 7 to 11, and "ns" for codes 3 to 6 and 12,
    // so only those first codes survive a round trip.
    const Row<int> words[] = {{"ps", 10}, {"ns", 9},  {"us", 8}, {"ms", 7},  {"GHz", 2},
                              {"MHz", 1}, {"KHz", 0}, {"%", 11}, {"ns", 12}, {"ns", 3},
                              {"ns", 4},  {"ns", 5},  {"ns", 6}};
    for (const auto& row : words)
        EXPECT_STREQ(SConverter::GetUnitString(Cs_UnitValue::UNITTYPE(row.code)), row.text)
            << "unit code " << row.code;
}

TEST(SConverter, PhaseFallsBackToHighAndPulseStartToLow) {
    // Only "LOW", in any case, reads as 1; the empty text and the prefix "lo" fall back to 0.
    const Row<int> phases[] = {{"LOW", 1}, {"low", 1}, {"HIGH", 0}, {"", 0}, {"lo", 0}};
    for (const auto& row : phases)
        EXPECT_EQ(SConverter::GetPhase(row.text), row.code) << "phase '" << row.text << "'";
    // Pulse start is the mirror of phase: only "HIGH", in any case, gives 0 and every other text
    // gives 1.
    const Row<int> pulses[] = {{"HIGH", 0}, {"high", 0}, {"LOW", 1}, {"", 1}, {"hi", 1}};
    for (const auto& row : pulses)
        EXPECT_EQ(SConverter::GetPulseStart(row.text), row.code) << "pulse '" << row.text << "'";

    // Code 1 writes "LOW"; every other code tried here, including 2 and -1, writes "HIGH", the
    // same for phase and for pulse start.
    const Row<int> words[] = {{"LOW", 1}, {"HIGH", 0}, {"HIGH", 2}, {"HIGH", -1}};
    for (const auto& row : words) {
        EXPECT_EQ(SConverter::GetPhaseString(Cs_Constraint_Offset::PHASE(row.code)).str(), row.text)
            << "phase code " << row.code;
        EXPECT_EQ(SConverter::GetPulseStartString(Cs_Constraint_Period::PULSESTART(row.code)).str(),
                  row.text)
            << "pulse code " << row.code;
    }
}

TEST(SConverter, FactorOperatorsOfTheModelAndOfTheConstraintsEngine) {
    // "*" is 0, "/" is 1, and anything else, even "**" or the empty text, is 2.
    const Row<int> ops[] = {{"*", 0}, {"/", 1}, {"", 2}, {"x", 2}, {"**", 2}};
    for (const auto& row : ops)
        EXPECT_EQ(SConverter::GetFactorOp(row.text), row.code) << "operator '" << row.text << "'";
    // The constraints engine has only two operators, so any text other than "*" reads as 1, the
    // same as "/".
    const Row<int> eceOps[] = {{"*", 0}, {"/", 1}, {"", 1}, {"x", 1}};
    for (const auto& row : eceOps)
        EXPECT_EQ(SConverter::GetEceFactorOp(row.text), row.code)
            << "operator '" << row.text << "'";
    // Code 2 and the out-of-range code 7 both write the empty text.
    const Row<int> words[] = {{"*", 0}, {"/", 1}, {"", 2}, {"", 7}};
    for (const auto& row : words)
        EXPECT_EQ(SConverter::GetFactorOpString(Cs_Constraint_Period::FACTOROP(row.code)).str(),
                  row.text)
            << "operator code " << row.code;
}

TEST(SConverter, DesignObjectKindsGiveTheirCodesAndPadsForAnyOther) {
    // Plural kind words match in any case; the singular "FF" and the empty text fall to 6, the
    // code of "Pads".
    const Row<int> kinds[] = {{"FFs", 3},   {"LATCHes", 4}, {"RAMs", 5},   {"MULTs", 13},
                              {"DSPs", 12}, {"CPUs", 15},   {"HSIOs", 14}, {"ffs", 3},
                              {"Pads", 6},  {"", 6},        {"FF", 6}};
    for (const auto& row : kinds)
        EXPECT_EQ(SConverter::GetEceObjectType(row.text), row.code) << "kind '" << row.text << "'";
}

TEST(SConverter, PredefinedGroupsBecomeFromToKeywordsAndUserGroupsStay) {
    // The predefined group names turn into short keywords whatever their case, while any other
    // text, including "" and the near miss "All Pad", comes back unchanged.
    const Row<const char*> groups[] = {
        {"All Flip Flops", "FF"}, {"All RAMs", "RAM"}, {"All Pads", "PAD"},
        {"All Latches", "LATCH"}, {"All CPUs", "CPU"}, {"All HSIOs", "HSIO"},
        {"All MULTs", "MULT"},    {"All DSPs", "DSP"}, {"All Partition Pins", "PPS"},
        {"all pads", "PAD"},      {"grp_a", "grp_a"},  {"", ""},
        {"All Pad", "All Pad"},
    };
    for (const auto& row : groups)
        EXPECT_EQ(SConverter::GetFromToType(row.text).str(), row.code)
            << "group '" << row.text << "'";
}

} // namespace
