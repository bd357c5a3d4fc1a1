// Changes the constraints of one engine's design: enable, delete and create constraints.
// Values arrive as texts. Every constraint handed back belongs to the design's constraints
// engine (null when it refused or when no engine is bound); arrays belong to the caller. A
// text marked unread is accepted and ignored; the last text names the constraints file that
// receives the new constraint.
#pragma once
#include "VorI/Engine/IConstraintArray.h"
#include "VorI/Engine/IStringArray.h"

namespace VorI {
namespace Engine {

// Obtained from IFactory::CreateModelManipulator. Every Create call ends with the same trailing
// text, and all but CreateGroup take an unread text before it. Each returns either one constraint
// of a concrete Cs_Constraint kind or a ConstraintsRef when one call may yield several
// constraints, as for TPTHRU, TIG on nets, IOB or area groups.
class IModelManipulator : public CitI::IInterface {
public:
    // Identifier under which this interface is requested from a CitI::IInterface.
    static constexpr Port::Quid IID{0xF8ED4676, 0x2837C80D, 0x02F9CBEC, 0x91E739CA};
    using StringsRef = RefCountPtr<const IStringArray>;
    using ConstraintsRef = RefCountPtr<IConstraintArray>;

    // Binds the manipulator to a model passed as a plain CitI::IInterface; the Status reports
    // whether the binding took.
    virtual Status SetModel(const RefCountPtr<CitI::IInterface>& model) = 0;
    // Takes a constraint owned by the constraints engine, such as one a Create call returned; true
    // when it was removed.
    virtual bool DeleteConstraint(Cs_Constraint* constraint) = 0;
    // Switches a constraint on or off without removing it, unlike DeleteConstraint; the bool
    // reports success.
    virtual bool EnableConstraint(Cs_Constraint* constraint, bool enable) = 0;

    // Absolute PERIOD timespec for group. In the text of a Cs_Constraint_Period the first pulse
    // appears as a time when its duty unit is a time unit and otherwise as a percentage;
    // INPUT_JITTER shows only when a jitter is set, and PRIORITY only when it differs from the
    // default.
    virtual Cs_Constraint_Period*
    CreateTimePeriod(const StringBase& group, const StringBase& name, const StringBase& value,
                     const StringBase& unit, const StringBase& pulse, const StringBase& dutyValue,
                     const StringBase& dutyUnit, const StringBase& jitterValue,
                     const StringBase& jitterUnit, const StringBase& priority,
                     const StringBase& unread, const StringBase& trailing) = 0;
    // pulse is unread: a relative period always starts high.
    virtual Cs_Constraint_Period* CreateRelativePeriod(
        const StringBase& group, const StringBase& name, const StringBase& reference,
        const StringBase& factorOp, const StringBase& factor, const StringBase& pulse,
        const StringBase& timeValue, const StringBase& timeUnit, const StringBase& jitterValue,
        const StringBase& jitterUnit, const StringBase& priority, const StringBase& unread,
        const StringBase& trailing) = 0;

    // Global OFFSET IN. An offset built with the IN direction starts with BEFORE timing, so its
    // text reads OFFSET = IN, the value, BEFORE, then the clock.
    virtual Cs_Constraint_Offset*
    CreateGlobalPadToSetup(const StringBase& clock, const StringBase& value, const StringBase& unit,
                           const StringBase& phase, const StringBase& unread,
                           const StringBase& trailing) = 0;
    // Global OFFSET OUT; an OUT offset starts with AFTER timing. The Offset text adds LOW or HIGH
    // only for a phase other than PHASE_NONE.
    virtual Cs_Constraint_Offset*
    CreateGlobalClockToPad(const StringBase& clock, const StringBase& value, const StringBase& unit,
                           const StringBase& phase, const StringBase& unread,
                           const StringBase& trailing) = 0;
    // Like CreateGlobalPadToSetup but tied to port, with clock given after the value and unit
    // instead of first.
    virtual Cs_Constraint_Offset*
    CreatePortPadToSetup(const StringBase& port, const StringBase& value, const StringBase& unit,
                         const StringBase& clock, const StringBase& phase, const StringBase& unread,
                         const StringBase& trailing) = 0;
    // OUT counterpart of CreatePortPadToSetup, with the same argument order.
    virtual Cs_Constraint_Offset*
    CreatePortClockToPad(const StringBase& port, const StringBase& value, const StringBase& unit,
                         const StringBase& clock, const StringBase& phase, const StringBase& unread,
                         const StringBase& trailing) = 0;
    // Fullest OFFSET IN form; the leading unreadFirst text is accepted and ignored like unread. In
    // Offset text VALID appears only once a duration is set, TIMEGRP only for a non-empty other
    // group and REFERENCE_PIN only for a non-empty pin.
    virtual Cs_Constraint_Offset* CreateAdvancedPadToSetup(
        const StringBase& unreadFirst, const StringBase& clock, const StringBase& value,
        const StringBase& unit, const StringBase& group, const StringBase& otherGroup,
        const StringBase& clockNet, const StringBase& phase, const StringBase& validValue,
        const StringBase& validUnit, const StringBase& referencePin, const StringBase& unread,
        const StringBase& trailing) = 0;
    // Shorter overload without valid duration, clock net or reference pin; the compiler picks it
    // by argument count, eight texts against thirteen.
    virtual Cs_Constraint_Offset*
    CreateAdvancedPadToSetup(const StringBase& clock, const StringBase& value,
                             const StringBase& unit, const StringBase& group,
                             const StringBase& otherGroup, const StringBase& phase,
                             const StringBase& unread, const StringBase& trailing) = 0;
    // OUT offset that carries a reference pin, which the Offset text writes after REFERENCE_PIN.
    virtual Cs_Constraint_Offset* CreateAdvancedClockToPad_RefPin(
        const StringBase& clock, const StringBase& value, const StringBase& unit,
        const StringBase& group, const StringBase& otherGroup, const StringBase& referencePin,
        const StringBase& clockNet, const StringBase& unread, const StringBase& trailing) = 0;
    // existing: edited in place when given, else a new constraint is made.
    virtual Cs_Constraint_Offset* CreateAdvancedSourceSyncPadToSetup(
        const StringBase& clock, const StringBase& value, const StringBase& unit,
        const StringBase& group, const StringBase& otherGroup, const StringBase& validValue,
        const StringBase& validUnit, const StringBase& phase, Cs_Constraint_Offset* existing,
        const StringBase& unread, const StringBase& trailing) = 0;
    // OUT counterpart of the short CreateAdvancedPadToSetup, taking the same eight texts in the
    // same order.
    virtual Cs_Constraint_Offset*
    CreateAdvancedClockToPad(const StringBase& clock, const StringBase& value,
                             const StringBase& unit, const StringBase& group,
                             const StringBase& otherGroup, const StringBase& phase,
                             const StringBase& unread, const StringBase& trailing) = 0;
    // Returns a Cs_Constraint_MaxDelay rather than an offset; name is the timespec it is written
    // under.
    virtual Cs_Constraint_MaxDelay* CreatePadToPad(const StringBase& name, const StringBase& value,
                                                   const StringBase& unit, const StringBase& unread,
                                                   const StringBase& trailing) = 0;

    // The only Create call with no unread text before trailing.
    virtual Cs_Constraint_TNM* CreateGroup(const StringBase& name, const StringsRef& members,
                                           const StringBase& trailing) = 0;
    // edge: exactly "RISING" for the rising edge, any other text for the falling one.
    virtual Cs_Constraint_TimeGrp* CreateGroup_ClockEdge(const StringBase& name,
                                                         const StringBase& sourceGroup,
                                                         const StringBase& edge,
                                                         const StringBase& unread,
                                                         const StringBase& trailing) = 0;
    // The three TNM calls differ only in what kind of design object members names: nets, instances
    // or pins. A TNM is written as its target object, then keyword, an optional qualifier and the
    // group name.
    virtual Cs_Constraint_TNM* CreateNetTNM(const StringBase& name, const StringsRef& members,
                                            const StringBase& unread,
                                            const StringBase& trailing) = 0;
    virtual Cs_Constraint_TNM* CreateInstTNM(const StringBase& name, const StringsRef& members,
                                             const StringBase& unread,
                                             const StringBase& trailing) = 0;
    virtual Cs_Constraint_TNM* CreatePinTNM(const StringBase& name, const StringsRef& members,
                                            const StringBase& unread,
                                            const StringBase& trailing) = 0;
    // One kind text applies to every member; CreateMixedTimeGrp takes one kind per member instead.
    // The result is written as TIMEGRP name = members, with the member text emitted as stored.
    virtual Cs_Constraint_TimeGrp* CreateTimeGrp(const StringBase& name, const StringsRef& members,
                                                 const StringBase& kind, const StringBase& unread,
                                                 const StringBase& trailing) = 0;
    // kinds: the kind of each member, at the members' positions.
    virtual Cs_Constraint_TimeGrp*
    CreateMixedTimeGrp(const StringBase& name, const StringsRef& members, const StringsRef& kinds,
                       const StringBase& unread, const StringBase& trailing) = 0;
    // Takes two string lists and returns an array, since one call may yield several constraints.
    virtual ConstraintsRef CreateTPTHRU(const StringBase& name, const StringsRef& first,
                                        const StringsRef& second, const StringBase& unread,
                                        const StringBase& trailing) = 0;
    // Takes one list of items and returns an array of the constraints made from it.
    virtual ConstraintsRef CreateTPSYNC(const StringBase& name, const StringsRef& items,
                                        const StringBase& unread, const StringBase& trailing) = 0;

    // A MAXDELAY on a path is written as TIMESPEC name = FROM, THRU and TO parts, then the value.
    // FROM and TO are left out when absent, THRU repeats once per thru entry, and dataPathOnly
    // appends DATAPATHONLY.
    virtual Cs_Constraint_MaxDelay* CreateTimeFromTo(const StringBase& name, const StringBase& from,
                                                     const StringBase& to, const StringBase& value,
                                                     const StringBase& unit, const StringsRef& thru,
                                                     bool dataPathOnly, const StringBase& unread,
                                                     const StringBase& trailing) = 0;
    // Relative form: the MaxDelay value is written as the quoted reference followed by * or / and
    // the factor in place of a fixed time.
    virtual Cs_Constraint_MaxDelay*
    CreateRelativeFromTo(const StringBase& name, const StringBase& from, const StringBase& to,
                         const StringBase& reference, const StringBase& factorOp,
                         const StringBase& factor, const StringsRef& thru, bool dataPathOnly,
                         const StringBase& unread, const StringBase& trailing) = 0;
    // Path form of TIG, written as TIMESPEC name = the path followed by TIG.
    virtual Cs_Constraint_TIg* CreateFromToTIg(const StringBase& name, const StringBase& from,
                                               const StringBase& to, const StringsRef& thru,
                                               const StringBase& unread,
                                               const StringBase& trailing) = 0;
    // Net form of TIG: one call over a list of nets, so the result is an array.
    virtual ConstraintsRef CreateTIg(const StringBase& name, const StringsRef& nets,
                                     const StringBase& unread, const StringBase& trailing) = 0;
    // A MaxDelay whose target renders as an object is written as that object followed by MAXDELAY
    // = value, with no TIMESPEC name.
    virtual Cs_Constraint_MaxDelay*
    CreateNetMaxDelay(const StringBase& net, const StringBase& value, const StringBase& unit,
                      const StringBase& unread, const StringBase& trailing) = 0;
    // Written as the net object followed by MAXSKEW = value.
    virtual Cs_Constraint_MaxSkew* CreateNetMaxSkew(const StringBase& net, const StringBase& value,
                                                    const StringBase& unit,
                                                    const StringBase& unread,
                                                    const StringBase& trailing) = 0;
    // Takes no name or value, only the nets, and returns an array.
    virtual ConstraintsRef CreateLowSkew(const StringsRef& nets, const StringBase& unread,
                                         const StringBase& trailing) = 0;

    // No unit argument: the value text alone gives the temperature.
    virtual Cs_Constraint_Temperature* CreateTemperature(const StringBase& value,
                                                         const StringBase& unread,
                                                         const StringBase& trailing) = 0;
    // Like CreateTemperature, a value with no separate unit.
    virtual Cs_Constraint_Voltage* CreateVoltage(const StringBase& value, const StringBase& unread,
                                                 const StringBase& trailing) = 0;
    // List form of INIT; the single-instance overload below returns one Cs_Constraint_Unsupported
    // instead of an array.
    virtual ConstraintsRef CreateInit(const StringBase& value, const StringsRef& instances,
                                      const StringBase& unread, const StringBase& trailing) = 0;
    // INIT has no kind of its own, so it comes back as Cs_Constraint_Unsupported, which writes its
    // key, or key = value once a value is set, after its object keyword and name.
    virtual Cs_Constraint_Unsupported* CreateInit(const StringBase& value,
                                                  const StringBase& instance,
                                                  const StringBase& unread,
                                                  const StringBase& trailing) = 0;
    // flag is unread.
    virtual ConstraintsRef CreateIOB(bool flag, const StringsRef& names, const StringBase& unread,
                                     const StringBase& trailing) = 0;
    // rangeEnd empty: the range is rangeStart alone. memoryKind "REG_MEM": the register and
    // memory INIT, any other text the parity INIT.
    virtual Cs_Constraint_Unsupported*
    CreateBRAMInit(const StringBase& rangeStart, const StringBase& rangeEnd,
                   const StringBase& value, const StringBase& instance,
                   const StringBase& memoryKind, const StringBase& unread,
                   const StringBase& trailing) = 0;
    // flag is unread.
    virtual ConstraintsRef CreateAsyncRegister(bool flag, const StringsRef& names,
                                               const StringBase& unread,
                                               const StringBase& trailing) = 0;
    // Places the given names in the area group named by group; returns an array because one call
    // covers several names.
    virtual ConstraintsRef CreateAreaGroup(const StringBase& group, const StringsRef& names,
                                           const StringBase& unread,
                                           const StringBase& trailing) = 0;
    // Returns a Cs_Constraint_Feedback, written as FEEDBACK = value, then NET and the quoted
    // feedback net.
    virtual Cs_Constraint_Feedback* CreateFeedback(const StringBase& first,
                                                   const StringBase& second,
                                                   const StringBase& value, const StringBase& unit,
                                                   const StringBase& unread,
                                                   const StringBase& trailing) = 0;
};

} // namespace Engine
} // namespace VorI
