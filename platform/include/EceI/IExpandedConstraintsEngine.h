// The expanded constraints engine: the constraints of one design, read from its constraints
// files and its netlist; it creates, removes and saves them. Reached from the netlist engine
// through GetInterface. The engine owns every constraint it hands out; callers borrow them.
#pragma once
#include "CommonI/RefCountPtr.h"
#include "Cs/Cs_Collections.h"
#include "Cs/Cs_Kinds.h"
#include "EceI/Diagnostics.h"
#include "EceI/Types.h"
#include "EceI/Views.h"
#include "LcI/IStringContainer.h"
#include "Port/StringBase.h"
#include "UtilI/IStringContainer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace EceI {

class IExpandedConstraintsEngine : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xAE464FE6, 0xBA8AA396, 0xC513EEFC, 0x8BD42CC9};
    using Text = Port::StringBase<char>;
    using Names = CommonI::RefCountPtr<LcI::IStringContainer>;
    using Filter = CommonI::RefCountPtr<UtilI::IStringContainer>;

    // True when the constraint was the engine's and is gone; the pointer stays valid until the
    // engine goes.
    virtual bool RemoveConstraint(Cs_Constraint* constraint) = 0;

    // Creating operations: the new constraint (owned by the engine), or null when refused. The
    // trailing text names the constraints file that receives it (empty or unknown: the first).
    virtual Cs_Constraint_TNM* AddNetTnm(const Port::StringBase<char>& group,
                                         const CommonI::RefCountPtr<LcI::IStringContainer>& names,
                                         const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_TNM* AddInstTnm(const Port::StringBase<char>& group,
                                          const CommonI::RefCountPtr<LcI::IStringContainer>& names,
                                          const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_TNM* AddPinTnm(const Port::StringBase<char>& group,
                                         const CommonI::RefCountPtr<LcI::IStringContainer>& names,
                                         const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_TimeGrp*
    AddTimeGroup(const Port::StringBase<char>& name,
                 const CommonI::RefCountPtr<LcI::IStringContainer>& names,
                 const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_TimeGrp*
    AddTypedTimeGroup(const Port::StringBase<char>& name, ResSpecDesignObjectType kind,
                      const CommonI::RefCountPtr<LcI::IStringContainer>& names,
                      const Port::StringBase<char>& trailing) = 0;

    // kinds: one per member, in member order.
    virtual Cs_Constraint_TimeGrp*
    AddMixedTimeGroup(const Port::StringBase<char>& name,
                      std::vector<ResSpecDesignObjectType> kinds,
                      const CommonI::RefCountPtr<LcI::IStringContainer>& names,
                      const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_TimeGrp* AddClockEdgeGroup(const Port::StringBase<char>& name, int edge,
                                                     const Port::StringBase<char>& sourceGroup,
                                                     const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint* AddTpThru(const Port::StringBase<char>& name,
                                     const Port::StringBase<char>& item,
                                     const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint* AddTpSync(const Port::StringBase<char>& name,
                                     const Port::StringBase<char>& item,
                                     const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_Period* AddPeriod(const Port::StringBase<char>& name,
                                            const Port::StringBase<char>& group, int pulseStart,
                                            const Cs_UnitValue& duty, const Cs_UnitValue& value,
                                            unsigned priority,
                                            const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_Period* AddPeriodWithJitter(const Port::StringBase<char>& name,
                                                      const Port::StringBase<char>& group,
                                                      int pulseStart, const Cs_UnitValue& duty,
                                                      const Cs_UnitValue& value, unsigned priority,
                                                      const Cs_UnitValue& jitter,
                                                      const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_Period* AddRelativePeriod(const Port::StringBase<char>& name,
                                                    const Port::StringBase<char>& group,
                                                    int pulseStart, const Cs_UnitValue& duty,
                                                    const Port::StringBase<char>& reference,
                                                    PeriodFactorOp op, double factor,
                                                    const Cs_UnitValue& time, unsigned priority,
                                                    const Port::StringBase<char>& trailing) = 0;

    // Records the design's modified flag.
    virtual CitI::Status SetModified(bool modified) = 0;
    virtual Cs_Constraint_Period* AddRelativePeriodWithJitter(
        const Port::StringBase<char>& name, const Port::StringBase<char>& group, int pulseStart,
        const Cs_UnitValue& duty, const Port::StringBase<char>& reference, PeriodFactorOp op,
        double factor, const Cs_UnitValue& time, unsigned priority, const Cs_UnitValue& jitter,
        const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_MaxDelay* AddPadToPad(const Port::StringBase<char>& name,
                                                ResSpecDesignObjectType from,
                                                ResSpecDesignObjectType to,
                                                const Cs_UnitValue& value,
                                                const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_MaxDelay* AddFromTo(const Port::StringBase<char>& name,
                                              const Port::StringBase<char>& from,
                                              const Port::StringBase<char>& to,
                                              const Cs_UnitValue& value,
                                              const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_MaxDelay*
    AddFromToThru(const Port::StringBase<char>& name, const Port::StringBase<char>& from,
                  const Port::StringBase<char>& to, const Port::StringBase<char>& thru,
                  const Cs_UnitValue& value, const Port::StringBase<char>& trailing) = 0;

    // Writes every changed constraints file where it was read; false (with a message naming
    // the file and the reason) when a write fails or the design has no constraints file.
    virtual bool SaveConstraints() = 0;
    virtual Cs_Constraint_MaxDelay*
    AddRelativeFromTo(const Port::StringBase<char>& name, const Port::StringBase<char>& from,
                      const Port::StringBase<char>& to, const Port::StringBase<char>& reference,
                      PeriodFactorOp op, double factor, const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_MaxDelay*
    AddRelativeFromToThru(const Port::StringBase<char>& name, const Port::StringBase<char>& from,
                          const Port::StringBase<char>& to, const Port::StringBase<char>& thru,
                          const Port::StringBase<char>& reference, PeriodFactorOp op, double factor,
                          const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_TIg* AddFromToTig(const Port::StringBase<char>& name,
                                            const Port::StringBase<char>& from,
                                            const Port::StringBase<char>& to,
                                            const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_TIg* AddFromToTigThru(const Port::StringBase<char>& name,
                                                const Port::StringBase<char>& from,
                                                const Port::StringBase<char>& to,
                                                const Port::StringBase<char>& thru,
                                                const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_TIg* AddNetTig(const Port::StringBase<char>& tigName,
                                         const Port::StringBase<char>& net,
                                         const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_MaxDelay* AddNetMaxDelay(const Port::StringBase<char>& net,
                                                   const Cs_UnitValue& value,
                                                   const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_MaxSkew* AddNetMaxSkew(const Port::StringBase<char>& net,
                                                 const Cs_UnitValue& value,
                                                 const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint* AddLowSkew(const Port::StringBase<char>& net, int code,
                                      const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_Feedback* AddFeedback(const Cs_UnitValue& value,
                                                const Port::StringBase<char>& first,
                                                const Port::StringBase<char>& second,
                                                const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint* AddIob(const Port::StringBase<char>& name, int code,
                                  const Port::StringBase<char>& trailing) = 0;

    // Collections in file order. filter: constraints-file names limiting the answer (none, or
    // an empty list: all files); includeDisabled: whether disabled constraints are in.
    virtual Cs_ConstraintCollection
    CollectConstraints(bool includeDisabled,
                       const CommonI::RefCountPtr<UtilI::IStringContainer>& filter) = 0;
    virtual Cs_ConstraintCollection
    CollectConstraintsOfType(const Cs_ConstraintType& kind, bool includeDisabled,
                             const CommonI::RefCountPtr<UtilI::IStringContainer>& filter) = 0;
    virtual Cs_Constraint* AddAsyncReg(const Port::StringBase<char>& name, int code,
                                       const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint* AddAreaGroup(const Port::StringBase<char>& group,
                                        const Port::StringBase<char>& name, int code,
                                        const Port::StringBase<char>& trailing) = 0;

    // The attribute text of block's constraints with that key ("LOC" gives "P12"); several
    // joined by " | "; empty when none.
    virtual Port::StringBase<char>
    GetBlockConstraintText(const Port::StringBase<char>& block, const Port::StringBase<char>& key,
                           bool includeDisabled,
                           const CommonI::RefCountPtr<UtilI::IStringContainer>& filter) = 0;
    virtual Cs_Constraint_Unsupported* AddInit(const Port::StringBase<char>& value, int memoryKind,
                                               const Port::StringBase<char>& range,
                                               const Port::StringBase<char>& instance,
                                               const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_Temperature* AddTemperature(const Cs_UnitValue& value,
                                                      const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_Voltage* AddVoltage(double value,
                                              const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_Offset* AddGlobalOffset(OffsetDirection direction,
                                                  const Cs_UnitValue& value, OffsetTiming timing,
                                                  const Port::StringBase<char>& clock,
                                                  const Port::StringBase<char>& trailing) = 0;
    virtual Cs_ConstraintCollection
    CollectNetConstraints(const Port::StringBase<char>& net, const Cs_ConstraintType& kind,
                          bool includeDisabled,
                          const CommonI::RefCountPtr<UtilI::IStringContainer>& filter) = 0;
    virtual Cs_Constraint_Offset* AddNetOffset(const Port::StringBase<char>& port,
                                               OffsetDirection direction, const Cs_UnitValue& value,
                                               OffsetTiming timing,
                                               const Port::StringBase<char>& clock,
                                               const Port::StringBase<char>& referencePin,
                                               const Port::StringBase<char>& trailing) = 0;
    virtual Cs_Constraint_Offset* AddGroupOffset(const Port::StringBase<char>& group,
                                                 OffsetDirection direction,
                                                 const Cs_UnitValue& value, OffsetTiming timing,
                                                 const Port::StringBase<char>& clock,
                                                 const Port::StringBase<char>& otherGroup,
                                                 const Port::StringBase<char>& trailing) = 0;

    // clockSpec: owned by the engine from the call on (also when it refuses).
    virtual Cs_Constraint_Offset*
    AddAdvancedOffset(const Port::StringBase<char>& group, OffsetDirection direction,
                      const Cs_UnitValue& value, OffsetTiming timing,
                      const Port::StringBase<char>& clock, const Port::StringBase<char>& otherGroup,
                      int phase, const Cs_UnitValue* valid, Cs_ResSpec_TypeName* clockSpec,
                      const Port::StringBase<char>& referencePin, int edge, int reserved,
                      const Port::StringBase<char>& trailing) = 0;

    // The value text of a global constraint ("PART" gives the part of CONFIG PART; "TEMPERATURE"
    // "85 C"); empty when none.
    virtual Port::StringBase<char> GetGlobalConstraintText(const Port::StringBase<char>& key) = 0;
    virtual Cs_Constraint_Offset*
    AddSourceSyncOffset(const Port::StringBase<char>& group, OffsetDirection direction,
                        const Cs_UnitValue& value, OffsetTiming timing,
                        const Port::StringBase<char>& clock,
                        const Port::StringBase<char>& otherGroup, int phase,
                        const Cs_UnitValue& valid, const Port::StringBase<char>& trailing) = 0;

    // Writes the first constraints file to path and keeps that path from then on.
    virtual bool SaveConstraintsAs(const Port::StringBase<char>& path) = 0;
    virtual bool IsModified() const = 0;
    virtual int GetConstraintsFileCount() const = 0;
    virtual Port::StringBase<char> GetConstraintsFile(int index) const = 0;
    // Grows with every change to the constraints, whether made through this engine or in
    // place through a constraint's own setters: an answer worked out at one revision holds
    // while the revision stays. 0 means the engine does not count, and nothing may be kept.
    virtual std::uint64_t GetRevision() const { return 0; }
    // Checks the constraints against the design and the device data: every problem found,
    // each once, in file order. An engine that does not check answers none.
    virtual std::vector<Diagnostic> CheckConstraints(const CheckOptions& options) {
        (void)options;
        return {};
    }

    // Attribute edits on one object (a net, an instance, or a pin "inst.pin"), named exactly.
    // SetAttribute changes the value of each statement of the object that sets key, touching
    // only the value's bytes; without one it adds the attribute to the object's first
    // statement, else appends a statement to the file trailing names (empty: the first). An
    // empty value sets a flag attribute (KEEPER). Unchanged when every value is already so.
    virtual AttributeEdit SetAttribute(ObjectKind, const Port::StringBase<char>& /*name*/,
                                       const Port::StringBase<char>& /*key*/,
                                       const Port::StringBase<char>& /*value*/,
                                       const Port::StringBase<char>& /*trailing*/) {
        return {EDIT_REFUSED, "attribute edits are not supported", {}};
    }
    // Removes key from each statement of the object, the rest of the statement as written; a
    // statement left without attributes goes, with its line when it stood alone on it.
    virtual AttributeEdit UnsetAttribute(ObjectKind, const Port::StringBase<char>& /*name*/,
                                         const Port::StringBase<char>& /*key*/) {
        return {EDIT_REFUSED, "attribute edits are not supported", {}};
    }
    // The attribute keywords the engine accepts, in upper case; INIT_xx and INITP_xx stand for
    // their numbered forms.
    virtual std::vector<std::string> GetAttributeKeywords() const { return {}; }
    virtual bool IsAttributeKeyword(const Port::StringBase<char>& /*key*/) const { return false; }
    // The known keyword nearest to key, letter case aside.
    virtual Port::StringBase<char>
    GetNearestAttributeKeyword(const Port::StringBase<char>& /*key*/) const {
        return {};
    }
    // The net an enabled LOC of that site is placed on, other than exceptNet; "" when none.
    virtual Port::StringBase<char> FindNetWithLoc(const Port::StringBase<char>& /*site*/,
                                                  const Port::StringBase<char>& /*exceptNet*/) {
        return {};
    }
    // One row per top-level port bit, in netlist order.
    virtual std::vector<PinRow> GetPinTable() { return {}; }
    // The constraints a selection holds, in collection order.
    virtual std::vector<ConstraintView> DescribeConstraints(const ConstraintSelection&) {
        return {};
    }
    virtual GroupView DescribeGroup(const Port::StringBase<char>& /*name*/) { return {}; }
    // The names of the netlist's objects of that kind a pattern selects, as reading a
    // constraint matches it, sorted.
    virtual std::vector<std::string> MatchNames(ObjectKind,
                                                const Port::StringBase<char>& /*pattern*/) {
        return {};
    }
    // The text a save would write to that constraints file (named as opened, or by its file
    // name), without writing it; false when the design has no such file.
    virtual bool GetConstraintsFileText(const Port::StringBase<char>& /*file*/,
                                        std::string& /*text*/) {
        return false;
    }
};

} // namespace EceI
