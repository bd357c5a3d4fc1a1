// Clock periods (absolute and relative to another period), FROM:TO paths with their THRU
// points, timing ignores, net delays and skews, low-skew nets and FEEDBACK.
#include "VorC/Engine/SConverter.h"
#include "VorC/Engine/SUtility.h"
#include "authoring/SCreationInputs.h"
#include "authoring/SModelManipulator.h"

#include <cstdlib>

namespace VorC {
namespace Engine {

namespace {

using Inputs = SCreationInputs;

// Matches All Pads ignoring case, so ALL PADS and all pads both match; AllPads, or text with extra
// spaces, does not.
bool IsAllPads(const Port::StringBase<char>& group) {
    return group.Compare("All Pads", Port::CT_NOCASE) == 0;
}

// A jitter text replaces the jitter; an empty one removes whatever jitter there is.
void ApplyJitter(Cs_Constraint_Period& period, const Port::StringBase<char>& jitterValue,
                 const Cs_UnitValue& jitter) {
    // The choice rests on the jitter text, not the parsed value. Text such as 0 still sets a
    // jitter of zero, and empty text clears a jitter only if one is present.
    if (jitterValue.Length() > 0)
        period.SetInputJitter(jitter);
    else if (period.GetInputJitter().HasValue())
        period.ClearInputJitter();
}

// The priority is passed on as the constraints engine takes it; the default goes as it is.
unsigned EcePriority(int priority) {
    // A plain cast: non-negative priorities pass unchanged, and a negative one wraps, so -1
    // becomes the largest unsigned value.
    return static_cast<unsigned>(priority);
}

} // namespace

// Finds or makes the TNM a period hangs on. It is looked up by name through engine_, then added
// through the given constraints engine when needed.
Cs_Constraint_TNM* SModelManipulator::PeriodGroup(Ece& ece, const StringBase& group,
                                                  const StringBase& trailing) {
    Cs_Constraint_TNM* tnm = engine_->GetTNM(group);
    // A TNM read from a constraints file is reused as it is. One from another source is not
    // reused, and a new net TNM with the same name is added.
    if (tnm && SUtility::IsConstraintFromUcfSource(tnm))
        return tnm;
    // The new TNM is a net TNM whose single member is the group name itself.
    return ece.AddNetTnm(group, Inputs::NamesOf({group}), trailing);
}

// Returns the global period for this group only when it came from a constraints file. Any other
// period is left alone, and null tells the caller to add one.
Cs_Constraint_Period* SModelManipulator::EditablePeriod(const StringBase& groupName) const {
    Cs_Constraint_Period* period = engine_->GetGlobalPeriod(groupName);
    return period && SUtility::IsConstraintFromUcfSource(period) ? period : nullptr;
}

Cs_Constraint_Period* SModelManipulator::CreateTimePeriod(
    const StringBase& group, const StringBase& name, const StringBase& value,
    const StringBase& unit, const StringBase& pulse, const StringBase& dutyValue,
    const StringBase& dutyUnit, const StringBase& jitterValue, const StringBase& jitterUnit,
    const StringBase& priority, const StringBase&, const StringBase& trailing) {
    auto ece = GetConstraintsEngine();
    // A missing constraints engine, or a null TNM from PeriodGroup, ends the call with null and
    // nothing marked.
    const Cs_Constraint_TNM* tnm = ece ? PeriodGroup(*ece, group, trailing) : nullptr;
    if (!tnm)
        return nullptr;
    // From here on the TNM's own name is used, not the group text passed in.
    const StringBase groupName(tnm->GetName());
    const Cs_UnitValue period = Inputs::ValueOf(value, unit);
    const Cs_UnitValue duty = Inputs::ValueOf(dutyValue, dutyUnit);
    const Cs_UnitValue jitter = Inputs::ValueOf(jitterValue, jitterUnit);
    // All inputs are converted up front, so the edit and add paths use the same values.
    const int level = Inputs::PriorityOf(priority);
    const Cs_Constraint_Period::PULSESTART start = SConverter::GetPulseStart(pulse);
    Cs_Constraint_Period* result = EditablePeriod(groupName);
    // Editing sets the duty cycle, pulse start, value, priority and jitter; name and trailing stay
    // as they were.
    if (result) {
        result->SetDutyCycle(duty);
        result->SetPulseStart(start);
        result->SetValue(period);
        result->SetPriority(level);
        ApplyJitter(*result, jitterValue, jitter);
    } else if (jitterValue.Length() == 0) {
        result = ece->AddPeriod(name, groupName, start, duty, period, EcePriority(level), trailing);
    } else {
        result = ece->AddPeriodWithJitter(name, groupName, start, duty, period, EcePriority(level),
                                          jitter, trailing);
    }
    // The design is marked modified only when a period results.
    if (result)
        MarkModified();
    return result;
}

// A relative period always starts high; a new one has a duty cycle of one half.
Cs_Constraint_Period* SModelManipulator::CreateRelativePeriod(
    const StringBase& group, const StringBase& name, const StringBase& reference,
    const StringBase& factorOp, const StringBase& factor, const StringBase&,
    const StringBase& timeValue, const StringBase& timeUnit, const StringBase& jitterValue,
    const StringBase& jitterUnit, const StringBase& priority, const StringBase&,
    const StringBase& trailing) {
    auto ece = GetConstraintsEngine();
    const Cs_Constraint_TNM* tnm = ece ? PeriodGroup(*ece, group, trailing) : nullptr;
    if (!tnm)
        return nullptr;
    const StringBase groupName(tnm->GetName());
    const Cs_UnitValue time = Inputs::ValueOf(timeValue, timeUnit);
    const Cs_UnitValue jitter = Inputs::ValueOf(jitterValue, jitterUnit);
    const int level = Inputs::PriorityOf(priority);
    // std::atof gives 0.0 for text that does not start with a number; for example, factor 2 gives
    // 2.0.
    const double multiple = std::atof(factor.c_str());
    Cs_Constraint_Period* result = EditablePeriod(groupName);
    if (result) {
        // Editing forces the pulse to start high but leaves the duty cycle as it was. The value is
        // rebuilt from the reference period, factor operator, multiple and time.
        result->SetPulseStart(Cs_Constraint_Period::PULSE_HIGH);
        // The edit path converts the operator with SConverter::GetFactorOp, while the add path
        // uses GetEceFactorOp.
        result->SetValue(reference.c_str(), SConverter::GetFactorOp(factorOp), multiple, time);
        result->SetPriority(level);
        ApplyJitter(*result, jitterValue, jitter);
    } else {
        const Cs_UnitValue half(50.0, Cs_UnitValue::PERCENT);
        const EceI::PeriodFactorOp op = SConverter::GetEceFactorOp(factorOp);
        // As in CreateTimePeriod, the jitter form is chosen by whether any jitter text is given.
        result = jitterValue.Length() == 0
                     ? ece->AddRelativePeriod(name, groupName, Cs_Constraint_Period::PULSE_HIGH,
                                              half, reference, op, multiple, time,
                                              EcePriority(level), trailing)
                     : ece->AddRelativePeriodWithJitter(
                           name, groupName, Cs_Constraint_Period::PULSE_HIGH, half, reference, op,
                           multiple, time, EcePriority(level), jitter, trailing);
    }
    if (result)
        MarkModified();
    return result;
}

// The design's pad-to-pad delay is edited whatever its source.
Cs_Constraint_MaxDelay* SModelManipulator::CreatePadToPad(const StringBase& name,
                                                          const StringBase& value,
                                                          const StringBase& unit, const StringBase&,
                                                          const StringBase& trailing) {
    return CreateOne([&](Ece& ece) {
        const Cs_UnitValue delay = Inputs::ValueOf(value, unit);
        // The existing pad-to-pad delay is looked up through engine_, keyed by the trailing text.
        Cs_Constraint_MaxDelay* existing = engine_->GetPadToPad(trailing);
        if (!existing)
            return ece.AddPadToPad(name, EceI::DESOBJ_PADS, EceI::DESOBJ_PADS, delay, trailing);
        // An existing delay is renamed, given the new value and returned; trailing is not
        // reapplied.
        existing->SetName(name.c_str());
        existing->SetValue(delay);
        return existing;
    });
}

// From all pads to all pads is the pad-to-pad delay: no THRU points, no data-path flag.
Cs_Constraint_MaxDelay* SModelManipulator::CreateTimeFromTo(
    const StringBase& name, const StringBase& from, const StringBase& to, const StringBase& value,
    const StringBase& unit, const StringsRef& thru, bool dataPathOnly, const StringBase& unread,
    const StringBase& trailing) {
    // Both ends must match All Pads; if only one does, the call falls through to an ordinary
    // FROM:TO. The pad-to-pad call goes through the IModelManipulator interface and passes the
    // unread text on.
    if (IsAllPads(from) && IsAllPads(to))
        return static_cast<IModelManipulator*>(this)->CreatePadToPad(name, value, unit, unread,
                                                                     trailing);
    return CreateOne([&](Ece& ece) {
        const Cs_UnitValue delay = Inputs::ValueOf(value, unit);
        // From and to are converted to engine kind text by SConverter::GetFromToType before either
        // adder runs.
        const StringBase fromKind = SConverter::GetFromToType(from);
        const StringBase toKind = SConverter::GetFromToType(to);
        // The THRU list is joined into one text by ThruTextOf; empty text picks the plain adder,
        // and any other text picks the THRU adder.
        const StringBase thruText = Inputs::ThruTextOf(thru);
        Cs_Constraint_MaxDelay* created =
            thruText.Length() == 0
                ? ece.AddFromTo(name, fromKind, toKind, delay, trailing)
                : ece.AddFromToThru(name, fromKind, toKind, thruText, delay, trailing);
        // The data-path flag is only ever set, never cleared, and only on a constraint the engine
        // returned.
        if (created && dataPathOnly)
            created->SetDataPathOnly(true);
        return created;
    });
}

Cs_Constraint_MaxDelay* SModelManipulator::CreateRelativeFromTo(
    const StringBase& name, const StringBase& from, const StringBase& to,
    const StringBase& reference, const StringBase& factorOp, const StringBase& factor,
    const StringsRef& thru, bool dataPathOnly, const StringBase&, const StringBase& trailing) {
    // Same shape as CreateTimeFromTo, but the delay comes from the reference period scaled by the
    // operator and multiple, so no value or unit is parsed.
    return CreateOne([&](Ece& ece) {
        const StringBase fromKind = SConverter::GetFromToType(from);
        const StringBase toKind = SConverter::GetFromToType(to);
        const StringBase thruText = Inputs::ThruTextOf(thru);
        const EceI::PeriodFactorOp op = SConverter::GetEceFactorOp(factorOp);
        // As with periods, std::atof turns a factor that is not numeric into 0.0.
        const double multiple = std::atof(factor.c_str());
        Cs_Constraint_MaxDelay* created =
            thruText.Length() == 0
                ? ece.AddRelativeFromTo(name, fromKind, toKind, reference, op, multiple, trailing)
                : ece.AddRelativeFromToThru(name, fromKind, toKind, thruText, reference, op,
                                            multiple, trailing);
        if (created && dataPathOnly)
            created->SetDataPathOnly(true);
        return created;
    });
}

Cs_Constraint_TIg* SModelManipulator::CreateFromToTIg(const StringBase& name,
                                                      const StringBase& from, const StringBase& to,
                                                      const StringsRef& thru, const StringBase&,
                                                      const StringBase& trailing) {
    // A timing ignore between two endpoints; as in the FROM:TO forms, empty THRU text picks the
    // plain adder.
    return CreateOne([&](Ece& ece) {
        const StringBase fromKind = SConverter::GetFromToType(from);
        const StringBase toKind = SConverter::GetFromToType(to);
        const StringBase thruText = Inputs::ThruTextOf(thru);
        return thruText.Length() == 0
                   ? ece.AddFromToTig(name, fromKind, toKind, trailing)
                   : ece.AddFromToTigThru(name, fromKind, toKind, thruText, trailing);
    });
}

// An empty net list still asks once, for a TIG on no net.
SModelManipulator::ConstraintsRef SModelManipulator::CreateTIg(const StringBase& name,
                                                               const StringsRef& nets,
                                                               const StringBase&,
                                                               const StringBase& trailing) {
    // Passes ModifiedWhen::AnyCreated to CreateMany, with every result handed to keep.
    return CreateMany(ModifiedWhen::AnyCreated, [&](Ece& ece, const auto& keep) {
        std::vector<StringBase> items = Inputs::ItemsOf(nets);
        if (items.empty())
            items.emplace_back();
        for (const StringBase& net : items)
            keep(ece.AddNetTig(name, net, trailing));
    });
}

Cs_Constraint_MaxDelay* SModelManipulator::CreateNetMaxDelay(const StringBase& net,
                                                             const StringBase& value,
                                                             const StringBase& unit,
                                                             const StringBase&,
                                                             const StringBase& trailing) {
    // One net and one maximum delay, with the value and unit parsed by ValueOf.
    return CreateOne(
        [&](Ece& ece) { return ece.AddNetMaxDelay(net, Inputs::ValueOf(value, unit), trailing); });
}

Cs_Constraint_MaxSkew* SModelManipulator::CreateNetMaxSkew(const StringBase& net,
                                                           const StringBase& value,
                                                           const StringBase& unit,
                                                           const StringBase&,
                                                           const StringBase& trailing) {
    return CreateOne(
        [&](Ece& ece) { return ece.AddNetMaxSkew(net, Inputs::ValueOf(value, unit), trailing); });
}

SModelManipulator::ConstraintsRef SModelManipulator::CreateLowSkew(const StringsRef& nets,
                                                                   const StringBase&,
                                                                   const StringBase& trailing) {
    // Each net gets its own AddLowSkew call with the literal 1 and the shared trailing text;
    // ModifiedWhen::Always is passed to CreateMany.
    return CreateMany(ModifiedWhen::Always, [&](Ece& ece, const auto& keep) {
        for (const StringBase& net : Inputs::ItemsOf(nets))
            keep(ece.AddLowSkew(net, 1, trailing));
    });
}

Cs_Constraint_Feedback* SModelManipulator::CreateFeedback(const StringBase& first,
                                                          const StringBase& second,
                                                          const StringBase& value,
                                                          const StringBase& unit, const StringBase&,
                                                          const StringBase& trailing) {
    return CreateOne([&](Ece& ece) {
        // The engine takes the feedback delay first, then the two names in the order they were
        // given.
        return ece.AddFeedback(Inputs::ValueOf(value, unit), first, second, trailing);
    });
}

} // namespace Engine
} // namespace VorC
