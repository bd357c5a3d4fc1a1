// The model manipulator: changes the constraints of the engine it is bound to. It points at
// that engine without a reference (the engine keeps the manipulator as its helper, and unbinds
// it before it goes). The creating operations are spread over one source file per family of
// constraints; the road they share is here.
#pragma once
#include "EceI/IExpandedConstraintsEngine.h"
#include "VorI/Engine/IEngine.h"
#include "VorI/Engine/IModelManipulator.h"
#include "frame/SRefCount.h"

#include <utility>

namespace VorC {
namespace Engine {

// Every operation reaches constraints through GetConstraintsEngine, fetched anew from engine_ each
// time, so nothing works until SetModel has bound an engine. The single-constraint operations
// share CreateOne, and those returning arrays share CreateMany.
class SModelManipulator : public VorI::Engine::IModelManipulator {
public:
    using StringBase = VorI::Engine::StringBase;
    // The reference-counted pointer through which the constraints engine and constraint arrays are
    // held for the length of one operation.
    template <class T> using Ref = CommonI::RefCountPtr<T>;

    // A null model unbinds; a model lacking the engine interface keeps the old binding.
    CitI::Status SetModel(const Ref<CitI::IInterface>& model) override;
    // Marks the design modified only when the constraints engine reports the constraint removed.
    bool DeleteConstraint(Cs_Constraint* constraint) override;
    // True when the constraint ends in the asked state, false without a constraint or a bound
    // engine.
    bool EnableConstraint(Cs_Constraint* constraint, bool enable) override;

    // Each value text comes with its own unit text: the period, the duty and the jitter each have
    // one.
    Cs_Constraint_Period*
    CreateTimePeriod(const StringBase& group, const StringBase& name, const StringBase& value,
                     const StringBase& unit, const StringBase& pulse, const StringBase& dutyValue,
                     const StringBase& dutyUnit, const StringBase& jitterValue,
                     const StringBase& jitterUnit, const StringBase& priority,
                     const StringBase& unread, const StringBase& trailing) override;
    // A period given relative to a reference, scaled by a factor operator and factor text.
    Cs_Constraint_Period* CreateRelativePeriod(
        const StringBase& group, const StringBase& name, const StringBase& reference,
        const StringBase& factorOp, const StringBase& factor, const StringBase& pulse,
        const StringBase& timeValue, const StringBase& timeUnit, const StringBase& jitterValue,
        const StringBase& jitterUnit, const StringBase& priority, const StringBase& unread,
        const StringBase& trailing) override;

    // This one and CreateGlobalClockToPad take the same texts, the same as GlobalOffset less
    // unread, which instead takes a direction.
    Cs_Constraint_Offset* CreateGlobalPadToSetup(const StringBase& clock, const StringBase& value,
                                                 const StringBase& unit, const StringBase& phase,
                                                 const StringBase& unread,
                                                 const StringBase& trailing) override;
    Cs_Constraint_Offset* CreateGlobalClockToPad(const StringBase& clock, const StringBase& value,
                                                 const StringBase& unit, const StringBase& phase,
                                                 const StringBase& unread,
                                                 const StringBase& trailing) override;
    // This one and CreatePortClockToPad take the same texts, the same as PortOffset less unread,
    // with a direction in its place.
    Cs_Constraint_Offset* CreatePortPadToSetup(const StringBase& port, const StringBase& value,
                                               const StringBase& unit, const StringBase& clock,
                                               const StringBase& phase, const StringBase& unread,
                                               const StringBase& trailing) override;
    Cs_Constraint_Offset* CreatePortClockToPad(const StringBase& port, const StringBase& value,
                                               const StringBase& unit, const StringBase& clock,
                                               const StringBase& phase, const StringBase& unread,
                                               const StringBase& trailing) override;
    // The long overload takes a second unread text at its start, along with a clock net, a valid
    // time and a reference pin.
    Cs_Constraint_Offset* CreateAdvancedPadToSetup(
        const StringBase& unreadFirst, const StringBase& clock, const StringBase& value,
        const StringBase& unit, const StringBase& group, const StringBase& otherGroup,
        const StringBase& clockNet, const StringBase& phase, const StringBase& validValue,
        const StringBase& validUnit, const StringBase& referencePin, const StringBase& unread,
        const StringBase& trailing) override;
    // The short overload takes the texts GroupOffset takes, less unread.
    Cs_Constraint_Offset* CreateAdvancedPadToSetup(const StringBase& clock, const StringBase& value,
                                                   const StringBase& unit, const StringBase& group,
                                                   const StringBase& otherGroup,
                                                   const StringBase& phase,
                                                   const StringBase& unread,
                                                   const StringBase& trailing) override;
    Cs_Constraint_Offset* CreateAdvancedClockToPad_RefPin(
        const StringBase& clock, const StringBase& value, const StringBase& unit,
        const StringBase& group, const StringBase& otherGroup, const StringBase& referencePin,
        const StringBase& clockNet, const StringBase& unread, const StringBase& trailing) override;
    // The only operation here that takes an existing offset constraint among its inputs.
    Cs_Constraint_Offset* CreateAdvancedSourceSyncPadToSetup(
        const StringBase& clock, const StringBase& value, const StringBase& unit,
        const StringBase& group, const StringBase& otherGroup, const StringBase& validValue,
        const StringBase& validUnit, const StringBase& phase, Cs_Constraint_Offset* existing,
        const StringBase& unread, const StringBase& trailing) override;
    Cs_Constraint_Offset* CreateAdvancedClockToPad(const StringBase& clock, const StringBase& value,
                                                   const StringBase& unit, const StringBase& group,
                                                   const StringBase& otherGroup,
                                                   const StringBase& phase,
                                                   const StringBase& unread,
                                                   const StringBase& trailing) override;
    // A pad-to-pad limit is a max-delay constraint, the same kind as the from-to and net delay
    // operations return.
    Cs_Constraint_MaxDelay* CreatePadToPad(const StringBase& name, const StringBase& value,
                                           const StringBase& unit, const StringBase& unread,
                                           const StringBase& trailing) override;

    // Unlike the other group operations, this one takes no unread text.
    Cs_Constraint_TNM* CreateGroup(const StringBase& name, const StringsRef& members,
                                   const StringBase& trailing) override;
    Cs_Constraint_TimeGrp* CreateGroup_ClockEdge(const StringBase& name,
                                                 const StringBase& sourceGroup,
                                                 const StringBase& edge, const StringBase& unread,
                                                 const StringBase& trailing) override;
    // The net, instance and pin TNM operations share one shape, the same as CreateTnm's less
    // unread.
    Cs_Constraint_TNM* CreateNetTNM(const StringBase& name, const StringsRef& members,
                                    const StringBase& unread, const StringBase& trailing) override;
    Cs_Constraint_TNM* CreateInstTNM(const StringBase& name, const StringsRef& members,
                                     const StringBase& unread, const StringBase& trailing) override;
    Cs_Constraint_TNM* CreatePinTNM(const StringBase& name, const StringsRef& members,
                                    const StringBase& unread, const StringBase& trailing) override;
    Cs_Constraint_TimeGrp* CreateTimeGrp(const StringBase& name, const StringsRef& members,
                                         const StringBase& kind, const StringBase& unread,
                                         const StringBase& trailing) override;
    // Takes a list of kinds beside the list of members, where CreateTimeGrp takes one kind.
    Cs_Constraint_TimeGrp* CreateMixedTimeGrp(const StringBase& name, const StringsRef& members,
                                              const StringsRef& kinds, const StringBase& unread,
                                              const StringBase& trailing) override;
    // Two item lists, as CreateTimingPoints takes, and an array of constraints in return.
    ConstraintsRef CreateTPTHRU(const StringBase& name, const StringsRef& first,
                                const StringsRef& second, const StringBase& unread,
                                const StringBase& trailing) override;
    ConstraintsRef CreateTPSYNC(const StringBase& name, const StringsRef& items,
                                const StringBase& unread, const StringBase& trailing) override;

    // A thru list and a data-path-only flag come with every from-to operation that has a delay.
    Cs_Constraint_MaxDelay* CreateTimeFromTo(const StringBase& name, const StringBase& from,
                                             const StringBase& to, const StringBase& value,
                                             const StringBase& unit, const StringsRef& thru,
                                             bool dataPathOnly, const StringBase& unread,
                                             const StringBase& trailing) override;
    Cs_Constraint_MaxDelay* CreateRelativeFromTo(const StringBase& name, const StringBase& from,
                                                 const StringBase& to, const StringBase& reference,
                                                 const StringBase& factorOp,
                                                 const StringBase& factor, const StringsRef& thru,
                                                 bool dataPathOnly, const StringBase& unread,
                                                 const StringBase& trailing) override;
    Cs_Constraint_TIg* CreateFromToTIg(const StringBase& name, const StringBase& from,
                                       const StringBase& to, const StringsRef& thru,
                                       const StringBase& unread,
                                       const StringBase& trailing) override;
    // Like CreateLowSkew, takes a list of nets and returns an array rather than one constraint.
    ConstraintsRef CreateTIg(const StringBase& name, const StringsRef& nets,
                             const StringBase& unread, const StringBase& trailing) override;
    Cs_Constraint_MaxDelay* CreateNetMaxDelay(const StringBase& net, const StringBase& value,
                                              const StringBase& unit, const StringBase& unread,
                                              const StringBase& trailing) override;
    Cs_Constraint_MaxSkew* CreateNetMaxSkew(const StringBase& net, const StringBase& value,
                                            const StringBase& unit, const StringBase& unread,
                                            const StringBase& trailing) override;
    ConstraintsRef CreateLowSkew(const StringsRef& nets, const StringBase& unread,
                                 const StringBase& trailing) override;

    Cs_Constraint_Temperature* CreateTemperature(const StringBase& value, const StringBase& unread,
                                                 const StringBase& trailing) override;
    Cs_Constraint_Voltage* CreateVoltage(const StringBase& value, const StringBase& unread,
                                         const StringBase& trailing) override;
    // With a list of instances the result is an array; the overload below takes one instance and
    // returns one unsupported constraint.
    ConstraintsRef CreateInit(const StringBase& value, const StringsRef& instances,
                              const StringBase& unread, const StringBase& trailing) override;
    Cs_Constraint_Unsupported* CreateInit(const StringBase& value, const StringBase& instance,
                                          const StringBase& unread,
                                          const StringBase& trailing) override;
    // The flag is passed as a bool, not as text; CreateAsyncRegister does the same.
    ConstraintsRef CreateIOB(bool flag, const StringsRef& names, const StringBase& unread,
                             const StringBase& trailing) override;
    // A memory init gives an unsupported constraint, as the single-instance init does.
    Cs_Constraint_Unsupported* CreateBRAMInit(const StringBase& rangeStart,
                                              const StringBase& rangeEnd, const StringBase& value,
                                              const StringBase& instance,
                                              const StringBase& memoryKind,
                                              const StringBase& unread,
                                              const StringBase& trailing) override;
    ConstraintsRef CreateAsyncRegister(bool flag, const StringsRef& names, const StringBase& unread,
                                       const StringBase& trailing) override;
    ConstraintsRef CreateAreaGroup(const StringBase& group, const StringsRef& names,
                                   const StringBase& unread, const StringBase& trailing) override;
    Cs_Constraint_Feedback* CreateFeedback(const StringBase& first, const StringBase& second,
                                           const StringBase& value, const StringBase& unit,
                                           const StringBase& unread,
                                           const StringBase& trailing) override;

protected:
    using Ece = EceI::IExpandedConstraintsEngine;

    // The bound engine's constraints engine, or empty.
    Ref<Ece> GetConstraintsEngine() const;
    // The raw bound engine, null when unbound; it is not reference counted.
    VorI::Engine::IEngine* GetEngine() const { return engine_; }

private:
    // When an operation that makes several constraints marks the design modified.
    enum class ModifiedWhen { AnyCreated, Always };

    // The road every single-constraint operation shares: no bound engine or no constraints
    // engine gives null; a constraint that comes back marks the design modified.
    template <class Make> auto CreateOne(Make make) const -> decltype(make(std::declval<Ece&>())) {
        auto ece = GetConstraintsEngine();
        if (!ece)
            return nullptr;
        // MarkModified below is reached only after a constraints engine was got from engine_, so
        // engine_ is bound at that point.
        auto* created = make(*ece);
        if (created)
            MarkModified();
        return created;
    }
    // The same for several constraints: fill(ece, keep) hands each result to keep, which
    // collects those that are not null.
    template <class Fill> ConstraintsRef CreateMany(ModifiedWhen when, Fill fill) const {
        ConstraintsRef made = NewConstraintArray();
        auto ece = GetConstraintsEngine();
        // A missing factory gives an empty reference; a missing constraints engine gives the new
        // array with nothing in it and marks nothing.
        if (!made || !ece)
            return made;
        // keep holds made by reference, so fill must use it only during this call.
        fill(*ece, [&made](const Cs_Constraint* c) {
            if (c)
                made->Add(c);
        });
        if (when == ModifiedWhen::Always || made->Size() > 0)
            MarkModified();
        return made;
    }
    // Static because it needs only the own factory, not the bound engine; empty when there is no
    // factory.
    static ConstraintsRef NewConstraintArray();
    void MarkModified() const;

    // One helper for the global offsets, with the direction given explicitly.
    Cs_Constraint_Offset* GlobalOffset(EceI::OffsetDirection direction, const StringBase& clock,
                                       const StringBase& value, const StringBase& unit,
                                       const StringBase& phase, const StringBase& trailing);
    Cs_Constraint_Offset* PortOffset(EceI::OffsetDirection direction, const StringBase& port,
                                     const StringBase& value, const StringBase& unit,
                                     const StringBase& clock, const StringBase& phase,
                                     const StringBase& trailing);
    // The group form adds a group and another group to the texts the global form takes.
    Cs_Constraint_Offset* GroupOffset(EceI::OffsetDirection direction, const StringBase& clock,
                                      const StringBase& value, const StringBase& unit,
                                      const StringBase& group, const StringBase& otherGroup,
                                      const StringBase& phase, const StringBase& trailing);

    // The TNM a period of the group targets: the one read from a constraints file, else a
    // new net TNM; null when there is none and none can be made.
    Cs_Constraint_TNM* PeriodGroup(Ece& ece, const StringBase& group, const StringBase& trailing);
    // The group's period to edit in place: only one read from a constraints file.
    Cs_Constraint_Period* EditablePeriod(const StringBase& groupName) const;

    // The engine's adding method is passed as a member pointer so one body serves every TNM
    // operation that has this shape; members arrive as a string list, not as the engine's Names.
    Cs_Constraint_TNM* CreateTnm(
        Cs_Constraint_TNM* (Ece::*add)(const StringBase&, const Ece::Names&, const StringBase&),
        const StringBase& name, const StringsRef& members, const StringBase& trailing);
    // The adding method takes three texts and returns a plain constraint; the two item lists are
    // the two CreateTPTHRU takes.
    ConstraintsRef CreateTimingPoints(Cs_Constraint* (Ece::*add)(const StringBase&,
                                                                 const StringBase&,
                                                                 const StringBase&),
                                      const StringBase& name, const StringsRef& items,
                                      const StringsRef& moreItems, const StringBase& trailing);

    // The design's operating condition of the kind: a new one replaces the first existing.
    template <class Condition, class Make> Condition* ReplaceCondition(Make make);

    // Null until SetModel binds an engine, and set back to null when SetModel gets a null model.
    VorI::Engine::IEngine* engine_ = nullptr; // borrowed: the engine outlives its binding
};

// Joins the manipulator with SRefCount, so one object carries both the interface and its reference
// count.
class CModelManipulator : public SModelManipulator, public SRefCount {
public:
    // Resolves an interface ID to the base that serves it, or null for an unknown ID.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
};

} // namespace Engine
} // namespace VorC
