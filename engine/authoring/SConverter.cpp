// The conversions run their tables top to bottom; the first word that matches wins, so the
// order of the rows is part of the result.
#include "VorC/Engine/SConverter.h"

namespace VorC {
namespace Engine {

namespace {

// One row of a conversion table: the word to match, ignoring case, and the code it stands for.
template <class Code> struct Row {
    const char* word;
    Code code;
};

// Scans the rows in table order and returns the code of the first row whose word equals the text,
// case ignored; otherwise comes back when no row matches, empty text included. For example "mhz"
// meets no word before the "MHz" row and gives MHZ.
template <class Code, std::size_t N>
Code Lookup(const Port::StringBase<char>& text, const Row<Code> (&rows)[N], Code otherwise) {
    for (const Row<Code>& row : rows)
        if (text.Compare(row.word, Port::CT_NOCASE) == 0)
            return row.code;
    return otherwise;
}

// GetUnitString reads this table in reverse, from code to word, so a code listed twice would
// always be written with its first word.
const Row<Cs_UnitValue::UNITTYPE> kUnits[] = {
    {"ps", Cs_UnitValue::PS},   {"ns", Cs_UnitValue::NS},     {"us", Cs_UnitValue::US},
    {"ms", Cs_UnitValue::MS},   {"GHz", Cs_UnitValue::GHZ},   {"MHz", Cs_UnitValue::MHZ},
    {"KHz", Cs_UnitValue::KHZ}, {"%", Cs_UnitValue::PERCENT},
};

const Row<EceI::ResSpecDesignObjectType> kObjectTypes[] = {
    {"FFs", EceI::DESOBJ_FFS},     {"LATCHes", EceI::DESOBJ_LATCHES}, {"RAMs", EceI::DESOBJ_RAMS},
    {"MULTs", EceI::DESOBJ_MULTS}, {"DSPs", EceI::DESOBJ_DSPS},       {"CPUs", EceI::DESOBJ_CPUS},
    {"HSIOs", EceI::DESOBJ_HSIOS},
};

// Display phrases mapped to the keywords GetFromToType hands on, such as "All Flip Flops" to "FF".
const Row<const char*> kFromToKinds[] = {
    {"All Flip Flops", "FF"}, {"All RAMs", "RAM"}, {"All Pads", "PAD"},
    {"All Latches", "LATCH"}, {"All CPUs", "CPU"}, {"All HSIOs", "HSIO"},
    {"All MULTs", "MULT"},    {"All DSPs", "DSP"}, {"All Partition Pins", "PPS"},
};

bool Is(const Port::StringBase<char>& text, const char* word) {
    return text.Compare(word, Port::CT_NOCASE) == 0;
}

} // namespace

// An unknown or empty unit word gives NONE.
Cs_UnitValue::UNITTYPE SConverter::GetUnit(const StringBase& text) {
    return Lookup(text, kUnits, Cs_UnitValue::NONE);
}

// Any code without a row gives "ns", NONE included, so GetUnit of that result gives NS rather than
// NONE.
const char* SConverter::GetUnitString(const Cs_UnitValue::UNITTYPE& unit) {
    for (const auto& row : kUnits)
        if (row.code == unit)
            return row.word;
    return "ns";
}

// Only "LOW", in any case, reads as PHASE_LOW; every other text, empty included, reads as
// PHASE_HIGH.
Cs_Constraint_Offset::PHASE SConverter::GetPhase(const StringBase& text) {
    return Is(text, "LOW") ? Cs_Constraint_Offset::PHASE_LOW : Cs_Constraint_Offset::PHASE_HIGH;
}

SConverter::StringBase SConverter::GetPhaseString(const Cs_Constraint_Offset::PHASE& phase) {
    return phase == Cs_Constraint_Offset::PHASE_LOW ? "LOW" : "HIGH";
}

// Here the default runs the other way from GetPhase: only "HIGH" gives PULSE_HIGH, and any other
// text, empty included, gives PULSE_LOW.
Cs_Constraint_Period::PULSESTART SConverter::GetPulseStart(const StringBase& text) {
    return Is(text, "HIGH") ? Cs_Constraint_Period::PULSE_HIGH : Cs_Constraint_Period::PULSE_LOW;
}

SConverter::StringBase
SConverter::GetPulseStartString(const Cs_Constraint_Period::PULSESTART& start) {
    return start == Cs_Constraint_Period::PULSE_LOW ? "LOW" : "HIGH";
}

// "*" and "/" are the only two operators; anything else gives NO_FACTOR, which GetFactorOpString
// writes back as empty text.
Cs_Constraint_Period::FACTOROP SConverter::GetFactorOp(const StringBase& text) {
    if (Is(text, "*"))
        return Cs_Constraint_Period::MULTIPLY;
    if (Is(text, "/"))
        return Cs_Constraint_Period::DIVIDE;
    return Cs_Constraint_Period::NO_FACTOR;
}

SConverter::StringBase SConverter::GetFactorOpString(const Cs_Constraint_Period::FACTOROP& op) {
    if (op == Cs_Constraint_Period::MULTIPLY)
        return "*";
    if (op == Cs_Constraint_Period::DIVIDE)
        return "/";
    return {};
}

// Unlike GetFactorOp there is no third case: any text but "*", empty included, gives
// FACTOR_DIVIDE.
EceI::PeriodFactorOp SConverter::GetEceFactorOp(const StringBase& text) {
    return Is(text, "*") ? EceI::FACTOR_MULTIPLY : EceI::FACTOR_DIVIDE;
}

// An unmatched word, "Pads" or anything else, gives DESOBJ_PADS.
EceI::ResSpecDesignObjectType SConverter::GetEceObjectType(const StringBase& text) {
    return Lookup(text, kObjectTypes, EceI::DESOBJ_PADS);
}

SConverter::StringBase SConverter::GetFromToType(const StringBase& text) {
    // The template argument is named because nullptr alone would deduce std::nullptr_t and clash
    // with the rows' const char*.
    const char* keyword = Lookup<const char*>(text, kFromToKinds, nullptr);
    // A known phrase becomes its keyword, so "all rams" gives "RAM"; any other text is returned
    // unchanged, so a group name passes straight through.
    return keyword ? StringBase(keyword) : text;
}

} // namespace Engine
} // namespace VorC
