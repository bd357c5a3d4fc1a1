// Turns the texts a front end hands over (units, clock phases, pulse starts, factor operators,
// group kinds) into the codes of the constraint model and the constraints engine, and some
// codes back into text. Every word is compared ignoring letter case unless said otherwise.
#pragma once
#include "Cs/Cs_Kinds.h"
#include "EceI/Types.h"
#include "Port/StringBase.h"

namespace VorC {
namespace Engine {

class SConverter {
public:
    using StringBase = Port::StringBase<char>;

    // "ps" ... "KHz", "%"; NONE for any other text, the empty one included.
    static Cs_UnitValue::UNITTYPE GetUnit(const StringBase& text);
    // A static literal; "ns" for a code without a word of its own.
    static const char* GetUnitString(const Cs_UnitValue::UNITTYPE& unit);

    // "LOW" is low; anything else falls back to high.
    static Cs_Constraint_Offset::PHASE GetPhase(const StringBase& text);
    static StringBase GetPhaseString(const Cs_Constraint_Offset::PHASE& phase);

    // "HIGH" is high; anything else falls back to low.
    static Cs_Constraint_Period::PULSESTART GetPulseStart(const StringBase& text);
    static StringBase GetPulseStartString(const Cs_Constraint_Period::PULSESTART& start);

    // "*" multiply, "/" divide, anything else no factor.
    static Cs_Constraint_Period::FACTOROP GetFactorOp(const StringBase& text);
    // Empty for a code that is neither operator.
    static StringBase GetFactorOpString(const Cs_Constraint_Period::FACTOROP& op);
    // "*" multiply, anything else divide.
    static EceI::PeriodFactorOp GetEceFactorOp(const StringBase& text);

    // "FFs", "LATCHes", "RAMs", "MULTs", "DSPs", "CPUs", "HSIOs"; pads for anything else.
    static EceI::ResSpecDesignObjectType GetEceObjectType(const StringBase& text);
    // A predefined group's name as the group lists show it ("All Flip Flops") gives its
    // FROM:TO keyword ("FF"); a user group's name comes back unchanged.
    static StringBase GetFromToType(const StringBase& text);
};

} // namespace Engine
} // namespace VorC
