// The constraints engine of one design: the constraints of its constraints files (each held
// losslessly by a UCF document) and those its netlist carries. It lives inside its netlist
// engine and shares that engine's reference count: a counted reference to it keeps the
// netlist engine alive. It owns every constraint it hands out.
#pragma once
#include "ConstraintChecker.h"
#include "EceI/IExpandedConstraintsEngine.h"
#include "NetlistModel.h"
#include "Ucf/Ucf_Document.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace NetFlat {

class Design;
struct ObjectStatement;

class ConstraintsEngine : public EceI::IExpandedConstraintsEngine, private Cs_ChangeObserver {
public:
    // Whether a name (with wildcards) of the given object keyword ("NET", "INST", "PIN",
    // "TIMEGRP") matches some object of the netlist.
    using NameCheck = std::function<bool(const std::string& keyword, const std::string& name)>;
    // For a name that matches nothing, the existing name it most likely meant, or "".
    using NameSuggest =
        std::function<std::string(const std::string& keyword, const std::string& name)>;

    // owner answers every identifier this engine does not (its count among them).
    explicit ConstraintsEngine(CitI::IInterface* owner);
    ~ConstraintsEngine() override;

    // Reads the files in order; a file that does not exist yet starts empty. False, after
    // the file's messages, when one cannot be read.
    bool Load(const std::vector<std::string>& files, const NameCheck& check,
              const NameSuggest& suggest = NameSuggest());
    // The design whose net names (aliases among them) the net and pad lookups match; null
    // for none. Borrowed: it must outlive its use here.
    void UseDesign(const Design* design) { design_ = design; }
    // A constraint carried by a netlist attribute: KEY = value on the object.
    void AddNetlistConstraint(const std::string& keyword, const std::string& name,
                              const std::string& key, const std::string& value);
    void Unload();
    // The netlist that views resolve names in and edits check names against; borrowed, and
    // null (no checks) for a design without one.
    void SetDesign(const Design* design) { design_ = design; }
    // The part of CONFIG PART, or "".
    std::string GetPart() const;
    // What the check asks of the netlist (borrowed; null when the design has no netlist),
    // the netlist file that design-wide problems name, and the part given instead of CONFIG
    // PART ("" for none).
    void SetCheckedDesign(const CheckedDesign* design, std::string designFile, std::string part);

    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    std::uint64_t GetRevision() const override { return revision_; }

    bool RemoveConstraint(Cs_Constraint* constraint) override;
    Cs_Constraint_TNM* AddNetTnm(const Text& group, const Names& names,
                                 const Text& trailing) override;
    Cs_Constraint_TNM* AddInstTnm(const Text& group, const Names& names,
                                  const Text& trailing) override;
    Cs_Constraint_TNM* AddPinTnm(const Text& group, const Names& names,
                                 const Text& trailing) override;
    Cs_Constraint_TimeGrp* AddTimeGroup(const Text& name, const Names& names,
                                        const Text& trailing) override;
    Cs_Constraint_TimeGrp* AddTypedTimeGroup(const Text& name, EceI::ResSpecDesignObjectType kind,
                                             const Names& names, const Text& trailing) override;
    Cs_Constraint_TimeGrp* AddMixedTimeGroup(const Text& name,
                                             std::vector<EceI::ResSpecDesignObjectType> kinds,
                                             const Names& names, const Text& trailing) override;
    Cs_Constraint_TimeGrp* AddClockEdgeGroup(const Text& name, int edge, const Text& sourceGroup,
                                             const Text& trailing) override;
    Cs_Constraint* AddTpThru(const Text& name, const Text& item, const Text& trailing) override;
    Cs_Constraint* AddTpSync(const Text& name, const Text& item, const Text& trailing) override;
    Cs_Constraint_Period* AddPeriod(const Text& name, const Text& group, int pulseStart,
                                    const Cs_UnitValue& duty, const Cs_UnitValue& value,
                                    unsigned priority, const Text& trailing) override;
    Cs_Constraint_Period* AddPeriodWithJitter(const Text& name, const Text& group, int pulseStart,
                                              const Cs_UnitValue& duty, const Cs_UnitValue& value,
                                              unsigned priority, const Cs_UnitValue& jitter,
                                              const Text& trailing) override;
    Cs_Constraint_Period* AddRelativePeriod(const Text& name, const Text& group, int pulseStart,
                                            const Cs_UnitValue& duty, const Text& reference,
                                            EceI::PeriodFactorOp op, double factor,
                                            const Cs_UnitValue& time, unsigned priority,
                                            const Text& trailing) override;
    CitI::Status SetModified(bool modified) override;
    Cs_Constraint_Period* AddRelativePeriodWithJitter(
        const Text& name, const Text& group, int pulseStart, const Cs_UnitValue& duty,
        const Text& reference, EceI::PeriodFactorOp op, double factor, const Cs_UnitValue& time,
        unsigned priority, const Cs_UnitValue& jitter, const Text& trailing) override;
    Cs_Constraint_MaxDelay* AddPadToPad(const Text& name, EceI::ResSpecDesignObjectType from,
                                        EceI::ResSpecDesignObjectType to, const Cs_UnitValue& value,
                                        const Text& trailing) override;
    Cs_Constraint_MaxDelay* AddFromTo(const Text& name, const Text& from, const Text& to,
                                      const Cs_UnitValue& value, const Text& trailing) override;
    Cs_Constraint_MaxDelay* AddFromToThru(const Text& name, const Text& from, const Text& to,
                                          const Text& thru, const Cs_UnitValue& value,
                                          const Text& trailing) override;
    bool SaveConstraints() override;
    Cs_Constraint_MaxDelay* AddRelativeFromTo(const Text& name, const Text& from, const Text& to,
                                              const Text& reference, EceI::PeriodFactorOp op,
                                              double factor, const Text& trailing) override;
    Cs_Constraint_MaxDelay* AddRelativeFromToThru(const Text& name, const Text& from,
                                                  const Text& to, const Text& thru,
                                                  const Text& reference, EceI::PeriodFactorOp op,
                                                  double factor, const Text& trailing) override;
    Cs_Constraint_TIg* AddFromToTig(const Text& name, const Text& from, const Text& to,
                                    const Text& trailing) override;
    Cs_Constraint_TIg* AddFromToTigThru(const Text& name, const Text& from, const Text& to,
                                        const Text& thru, const Text& trailing) override;
    Cs_Constraint_TIg* AddNetTig(const Text& tigName, const Text& net,
                                 const Text& trailing) override;
    Cs_Constraint_MaxDelay* AddNetMaxDelay(const Text& net, const Cs_UnitValue& value,
                                           const Text& trailing) override;
    Cs_Constraint_MaxSkew* AddNetMaxSkew(const Text& net, const Cs_UnitValue& value,
                                         const Text& trailing) override;
    Cs_Constraint* AddLowSkew(const Text& net, int code, const Text& trailing) override;
    Cs_Constraint_Feedback* AddFeedback(const Cs_UnitValue& value, const Text& first,
                                        const Text& second, const Text& trailing) override;
    Cs_Constraint* AddIob(const Text& name, int code, const Text& trailing) override;
    Cs_ConstraintCollection CollectConstraints(bool includeDisabled, const Filter& filter) override;
    Cs_ConstraintCollection CollectConstraintsOfType(const Cs_ConstraintType& kind,
                                                     bool includeDisabled,
                                                     const Filter& filter) override;
    Cs_Constraint* AddAsyncReg(const Text& name, int code, const Text& trailing) override;
    Cs_Constraint* AddAreaGroup(const Text& group, const Text& name, int code,
                                const Text& trailing) override;
    Port::StringBase<char> GetBlockConstraintText(const Text& block, const Text& key,
                                                  bool includeDisabled,
                                                  const Filter& filter) override;
    Cs_Constraint_Unsupported* AddInit(const Text& value, int memoryKind, const Text& range,
                                       const Text& instance, const Text& trailing) override;
    Cs_Constraint_Temperature* AddTemperature(const Cs_UnitValue& value,
                                              const Text& trailing) override;
    Cs_Constraint_Voltage* AddVoltage(double value, const Text& trailing) override;
    Cs_Constraint_Offset* AddGlobalOffset(EceI::OffsetDirection direction,
                                          const Cs_UnitValue& value, EceI::OffsetTiming timing,
                                          const Text& clock, const Text& trailing) override;
    Cs_ConstraintCollection CollectNetConstraints(const Text& net, const Cs_ConstraintType& kind,
                                                  bool includeDisabled,
                                                  const Filter& filter) override;
    Cs_Constraint_Offset* AddNetOffset(const Text& port, EceI::OffsetDirection direction,
                                       const Cs_UnitValue& value, EceI::OffsetTiming timing,
                                       const Text& clock, const Text& referencePin,
                                       const Text& trailing) override;
    Cs_Constraint_Offset* AddGroupOffset(const Text& group, EceI::OffsetDirection direction,
                                         const Cs_UnitValue& value, EceI::OffsetTiming timing,
                                         const Text& clock, const Text& otherGroup,
                                         const Text& trailing) override;
    Cs_Constraint_Offset* AddAdvancedOffset(const Text& group, EceI::OffsetDirection direction,
                                            const Cs_UnitValue& value, EceI::OffsetTiming timing,
                                            const Text& clock, const Text& otherGroup, int phase,
                                            const Cs_UnitValue* valid,
                                            Cs_ResSpec_TypeName* clockSpec,
                                            const Text& referencePin, int edge, int reserved,
                                            const Text& trailing) override;
    Port::StringBase<char> GetGlobalConstraintText(const Text& key) override;
    Cs_Constraint_Offset* AddSourceSyncOffset(const Text& group, EceI::OffsetDirection direction,
                                              const Cs_UnitValue& value, EceI::OffsetTiming timing,
                                              const Text& clock, const Text& otherGroup, int phase,
                                              const Cs_UnitValue& valid,
                                              const Text& trailing) override;
    bool SaveConstraintsAs(const Text& path) override;
    bool IsModified() const override { return modified_; }
    int GetConstraintsFileCount() const override { return static_cast<int>(documents_.size()); }
    Port::StringBase<char> GetConstraintsFile(int index) const override;
    bool GetConstraintsFileText(const Text& file, std::string& text) override;
    std::vector<EceI::Diagnostic> CheckConstraints(const EceI::CheckOptions& options) override;

    // Attribute edits (AttributeEdits.cpp).
    EceI::AttributeEdit SetAttribute(EceI::ObjectKind kind, const Text& name, const Text& key,
                                     const Text& value, const Text& trailing) override;
    EceI::AttributeEdit UnsetAttribute(EceI::ObjectKind kind, const Text& name,
                                       const Text& key) override;
    std::vector<std::string> GetAttributeKeywords() const override;
    bool IsAttributeKeyword(const Text& key) const override;
    Port::StringBase<char> GetNearestAttributeKeyword(const Text& key) const override;
    // Views (PinTable.cpp, ConstraintViews.cpp).
    Port::StringBase<char> FindNetWithLoc(const Text& site, const Text& exceptNet) override;
    std::vector<EceI::PinRow> GetPinTable() override;
    std::vector<EceI::ConstraintView>
    DescribeConstraints(const EceI::ConstraintSelection& selection) override;
    EceI::GroupView DescribeGroup(const Text& name) override;
    std::vector<std::string> MatchNames(EceI::ObjectKind kind, const Text& pattern) override;

private:
    struct ObjectText;
    struct FileChange;
    // Why an edit of key on the object is refused, or "" when it may go ahead.
    std::string EditRefusal(EceI::ObjectKind kind, const std::string& name, const std::string& key,
                            bool mustExist) const;
    ObjectText FindObjectStatements(const Ucf_Document& document, EceI::ObjectKind kind,
                                    const std::string& name) const;
    // Puts each changed file text in place of its document, as read anew.
    EceI::AttributeEdit Commit(std::vector<FileChange> changes, const std::string& done);
    EceI::ConstraintView View(const Cs_Constraint& constraint) const;
    void ResolveGroup(const std::string& name, std::vector<std::string>& members,
                      std::vector<std::string>& unresolved, std::vector<std::string>& visiting);
    struct NetlistConstraint;
    template <class Kind> Kind* Create(const std::string& statement, const Text& trailing);
    Cs_Constraint* CreateStatement(const std::string& statement, const Text& trailing);
    template <class Kind>
    Kind* CreateForEach(const char* keyword, const Names& names, const std::string& attribute,
                        const Text& trailing);
    std::string Offset(EceI::OffsetDirection direction, const Cs_UnitValue& value,
                       const Cs_UnitValue* valid, EceI::OffsetTiming timing,
                       const std::string& clock) const;
    Ucf_Document* TargetDocument(const Text& trailing);
    // A filter lists constraints-file names (a path as opened, or a file name) and constraint
    // names: a constraint is in when its file or its own name is listed.
    bool InFilter(const Cs_Constraint* constraint, const Filter& filter) const;
    // Every constraint in file order, or those of one kind; rebuilt after a change.
    const std::vector<Cs_Constraint*>& Ordered(const Cs_ConstraintType* kind) const;
    template <class Keep>
    Cs_ConstraintCollection Collect(const Cs_ConstraintType* kind, bool includeDisabled,
                                    const Filter& filter, Keep keep);
    void WarnUnmatched(const Ucf_Document& document, const NameCheck& check,
                       const NameSuggest& suggest, std::vector<Ucf_Diagnostic>& out) const;
    void Hold(std::unique_ptr<Ucf_Document> document);
    // After constraints came or went.
    void Restructured();
    // A netlist constraint edited in place.
    void ConstraintChanged(const Cs_Constraint& constraint) override;

    CitI::IInterface* owner_; // the netlist engine this engine lives in
    const Design* design_ = nullptr;
    std::vector<std::unique_ptr<Ucf_Document>> documents_;
    std::vector<Ucf_Diagnostic> reading_; // the readers' warnings, for the check
    const CheckedDesign* checked_ = nullptr;
    std::string designFile_;
    std::string givenPart_;
    std::vector<std::unique_ptr<NetlistConstraint>> netlist_;
    std::vector<std::unique_ptr<Ucf_Document>> unloaded_; // kept alive for borrowed pointers
    bool modified_ = false;
    mutable bool stale_ = true;
    std::uint64_t revision_ = 1;
    mutable std::vector<Cs_Constraint*> all_;
    mutable std::unordered_map<const Cs_ConstraintType*, std::vector<Cs_Constraint*>> byType_;
};

} // namespace NetFlat
