// OFFSET IN (pad to setup) and OFFSET OUT (clock to pad): global and port forms edit the
// constraint already read from a constraints file in place; the group forms always create.
#include "VorC/Engine/SConverter.h"
#include "VorC/Engine/SUtility.h"
#include "authoring/SCreationInputs.h"
#include "authoring/SModelManipulator.h"

namespace VorC {
namespace Engine {

namespace {

using Inputs = SCreationInputs;

// The timing code travels beside the direction code with the same value.
EceI::OffsetTiming TimingOf(EceI::OffsetDirection direction) {
    // Only OFFSET_IN maps to OFFSET_BEFORE; OFFSET_OUT, and any other direction value, maps to
    // OFFSET_AFTER.
    return direction == EceI::OFFSET_IN ? EceI::OFFSET_BEFORE : EceI::OFFSET_AFTER;
}

// An empty phase text leaves the phase as the constraints engine made it.
void ApplyPhase(Cs_Constraint_Offset* offset, const Port::StringBase<char>& phase) {
    // A null offset is skipped, so callers can pass an engine result straight in. The phase text
    // is converted by SConverter::GetPhase only when it is non-empty.
    if (offset && phase.Length() > 0)
        offset->SetClockPhase(SConverter::GetPhase(phase));
}

} // namespace

Cs_Constraint_Offset*
SModelManipulator::GlobalOffset(EceI::OffsetDirection direction, const StringBase& clock,
                                const StringBase& value, const StringBase& unit,
                                const StringBase& phase, const StringBase& trailing) {
    // The lookup goes through engine_, so without it the call stops here, before any constraints
    // engine is asked for.
    if (!engine_)
        return nullptr;
    // The direction picks the getter; each looks up the global offset for this clock only.
    Cs_Constraint_Offset* result = direction == EceI::OFFSET_IN
                                       ? engine_->GetGlobalOffsetIn(clock)
                                       : engine_->GetGlobalOffsetOut(clock);
    // A global offset read from a constraints file keeps its identity and only gets the new value;
    // clock and trailing are not reapplied. A missing offset, or one from another source, leads to
    // a new global offset being added, and an existing one stays where it is.
    if (result && SUtility::IsConstraintFromUcfSource(result)) {
        result->SetValue(Inputs::ValueOf(value, unit));
    } else if (auto ece = GetConstraintsEngine()) {
        result = ece->AddGlobalOffset(direction, Inputs::ValueOf(value, unit), TimingOf(direction),
                                      clock, trailing);
    } else {
        // With no constraints engine and nothing editable, null is returned without marking the
        // design modified.
        return nullptr;
    }
    // The phase is applied on both paths, after the value, and only when phase text is given.
    ApplyPhase(result, phase);
    // The edit path always has a result here; the add path marks the design modified only when the
    // engine returned a constraint.
    if (result)
        MarkModified();
    return result;
}

// A port OFFSET OUT is edited whatever its source; a port OFFSET IN only when read from a
// constraints file.
Cs_Constraint_Offset* SModelManipulator::PortOffset(EceI::OffsetDirection direction,
                                                    const StringBase& port, const StringBase& value,
                                                    const StringBase& unit, const StringBase& clock,
                                                    const StringBase& phase,
                                                    const StringBase& trailing) {
    if (!engine_)
        return nullptr;
    // Looked up by port name through engine_, with one getter per direction.
    Cs_Constraint_Offset* result = direction == EceI::OFFSET_IN ? engine_->GetPortOffsetIn(port)
                                                                : engine_->GetPortOffsetOut(port);
    if (result && (direction == EceI::OFFSET_OUT || SUtility::IsConstraintFromUcfSource(result))) {
        // On the edit path both the value and the clock reference are replaced. The clock is set
        // as an EXPANDED resource spec built from the clock text; trailing is not reapplied.
        result->SetValue(Inputs::ValueOf(value, unit));
        result->SetClockResSpec("EXPANDED", Cs_ResSpec_TypeName::EXPANDED, clock.c_str());
    } else if (auto ece = GetConstraintsEngine()) {
        // A new port offset is added as a net offset on the port, with the clock followed by an
        // empty string in the next argument.
        result = ece->AddNetOffset(port, direction, Inputs::ValueOf(value, unit),
                                   TimingOf(direction), clock, StringBase(), trailing);
    } else {
        return nullptr;
    }
    ApplyPhase(result, phase);
    if (result)
        MarkModified();
    return result;
}

// The group forms skip any lookup and always ask the engine for a new group offset through
// CreateOne.
Cs_Constraint_Offset*
SModelManipulator::GroupOffset(EceI::OffsetDirection direction, const StringBase& clock,
                               const StringBase& value, const StringBase& unit,
                               const StringBase& group, const StringBase& otherGroup,
                               const StringBase& phase, const StringBase& trailing) {
    return CreateOne([&](Ece& ece) {
        Cs_Constraint_Offset* created =
            ece.AddGroupOffset(group, direction, Inputs::ValueOf(value, unit), TimingOf(direction),
                               clock, otherGroup, trailing);
        // The phase is applied inside the lambda, so it is already set when CreateOne receives the
        // constraint.
        ApplyPhase(created, phase);
        return created;
    });
}

Cs_Constraint_Offset*
SModelManipulator::CreateGlobalPadToSetup(const StringBase& clock, const StringBase& value,
                                          const StringBase& unit, const StringBase& phase,
                                          const StringBase&, const StringBase& trailing) {
    // The pad-to-setup form is the OFFSET_IN direction; the clock-to-pad form below is OFFSET_OUT.
    return GlobalOffset(EceI::OFFSET_IN, clock, value, unit, phase, trailing);
}

Cs_Constraint_Offset*
SModelManipulator::CreateGlobalClockToPad(const StringBase& clock, const StringBase& value,
                                          const StringBase& unit, const StringBase& phase,
                                          const StringBase&, const StringBase& trailing) {
    return GlobalOffset(EceI::OFFSET_OUT, clock, value, unit, phase, trailing);
}

Cs_Constraint_Offset*
SModelManipulator::CreatePortPadToSetup(const StringBase& port, const StringBase& value,
                                        const StringBase& unit, const StringBase& clock,
                                        const StringBase& phase, const StringBase&,
                                        const StringBase& trailing) {
    // The port forms differ only in direction; PortOffset decides which existing constraints get
    // edited.
    return PortOffset(EceI::OFFSET_IN, port, value, unit, clock, phase, trailing);
}

Cs_Constraint_Offset*
SModelManipulator::CreatePortClockToPad(const StringBase& port, const StringBase& value,
                                        const StringBase& unit, const StringBase& clock,
                                        const StringBase& phase, const StringBase&,
                                        const StringBase& trailing) {
    return PortOffset(EceI::OFFSET_OUT, port, value, unit, clock, phase, trailing);
}

Cs_Constraint_Offset*
SModelManipulator::CreateAdvancedPadToSetup(const StringBase& clock, const StringBase& value,
                                            const StringBase& unit, const StringBase& group,
                                            const StringBase& otherGroup, const StringBase& phase,
                                            const StringBase&, const StringBase& trailing) {
    // The advanced forms with groups go to GroupOffset, so they always create a new constraint.
    return GroupOffset(EceI::OFFSET_IN, clock, value, unit, group, otherGroup, phase, trailing);
}

Cs_Constraint_Offset*
SModelManipulator::CreateAdvancedClockToPad(const StringBase& clock, const StringBase& value,
                                            const StringBase& unit, const StringBase& group,
                                            const StringBase& otherGroup, const StringBase& phase,
                                            const StringBase&, const StringBase& trailing) {
    return GroupOffset(EceI::OFFSET_OUT, clock, value, unit, group, otherGroup, phase, trailing);
}

// This form marks the design modified even when the constraints engine refuses.
Cs_Constraint_Offset* SModelManipulator::CreateAdvancedPadToSetup(
    const StringBase&, const StringBase& clock, const StringBase& value, const StringBase& unit,
    const StringBase& group, const StringBase& otherGroup, const StringBase& clockNet,
    const StringBase& phase, const StringBase& validValue, const StringBase& validUnit,
    const StringBase& referencePin, const StringBase&, const StringBase& trailing) {
    // Without a constraints engine nothing is added and the design is not marked.
    auto ece = GetConstraintsEngine();
    if (!ece)
        return nullptr;
    // The valid window is always built, but its address is passed only when validValue has text;
    // otherwise the engine gets null. The pointer refers to this local, which lives until the call
    // returns.
    const Cs_UnitValue valid = Inputs::ValueOf(validValue, validUnit);
    // Direction and timing are fixed to OFFSET_IN and OFFSET_BEFORE. The clock net is wrapped by
    // NewClockResSpec even when its text is empty, unlike in the reference-pin form below.
    Cs_Constraint_Offset* created = ece->AddAdvancedOffset(
        group, EceI::OFFSET_IN, Inputs::ValueOf(value, unit), EceI::OFFSET_BEFORE, clock,
        otherGroup, 0, validValue.Length() > 0 ? &valid : nullptr,
        Inputs::NewClockResSpec(clockNet), referencePin, 0, 0, trailing);
    ApplyPhase(created, phase);
    MarkModified();
    return created;
}

Cs_Constraint_Offset* SModelManipulator::CreateAdvancedClockToPad_RefPin(
    const StringBase& clock, const StringBase& value, const StringBase& unit,
    const StringBase& group, const StringBase& otherGroup, const StringBase& referencePin,
    const StringBase& clockNet, const StringBase&, const StringBase& trailing) {
    return CreateOne([&](Ece& ece) {
        // An empty clock net gives no resource spec at all. An empty value gives a
        // default-constructed Cs_UnitValue rather than one parsed from empty text.
        Cs_ResSpec_TypeName* clockResSpec =
            clockNet.Length() > 0 ? Inputs::NewClockResSpec(clockNet) : nullptr;
        const Cs_UnitValue delay =
            value.Length() > 0 ? Inputs::ValueOf(value, unit) : Cs_UnitValue();
        // Fixed to OFFSET_OUT and OFFSET_AFTER, with no valid window.
        return ece.AddAdvancedOffset(group, EceI::OFFSET_OUT, delay, EceI::OFFSET_AFTER, clock,
                                     otherGroup, 0, nullptr, clockResSpec, referencePin, 0, 0,
                                     trailing);
    });
}

// The caller picks the constraint to edit; it is taken as it is, whatever its source.
Cs_Constraint_Offset* SModelManipulator::CreateAdvancedSourceSyncPadToSetup(
    const StringBase& clock, const StringBase& value, const StringBase& unit,
    const StringBase& group, const StringBase& otherGroup, const StringBase& validValue,
    const StringBase& validUnit, const StringBase& phase, Cs_Constraint_Offset* existing,
    const StringBase&, const StringBase& trailing) {
    return CreateOne([&](Ece& ece) {
        const Cs_UnitValue delay = Inputs::ValueOf(value, unit);
        const Cs_UnitValue valid = Inputs::ValueOf(validValue, validUnit);
        // The phase is converted even when its text is empty, and on the edit path SetClockPhase
        // always runs with that result. ApplyPhase, by contrast, leaves the phase alone for empty
        // text.
        const Cs_Constraint_Offset::PHASE phaseCode = SConverter::GetPhase(phase);
        // With no constraint given, a new source-synchronous offset is added with every field.
        if (!existing)
            return ece.AddSourceSyncOffset(group, EceI::OFFSET_IN, delay, EceI::OFFSET_BEFORE,
                                           clock, otherGroup, phaseCode, valid, trailing);
        // An existing constraint gets only the value, duration and phase; group, clock, otherGroup
        // and trailing are not applied to it.
        existing->SetValue(delay);
        existing->SetDuration(valid);
        existing->SetClockPhase(phaseCode);
        return existing;
    });
}

} // namespace Engine
} // namespace VorC
