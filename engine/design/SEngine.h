// One open design. The engine holds counted references to its netlist engine and its
// constraints engine, which own the design; every query is answered by asking them. The
// speed controller of the device-range queries is shared process-wide and released here.
#pragma once
#include "EceI/IExpandedConstraintsEngine.h"
#include "EneI/IExpandedNetlistEngine.h"
#include "VorI/Engine/IEngine.h"
#include "design/ConstraintTextIndex.h"
#include "design/LazyIndex.h"
#include "design/TimingIndex.h"

class Dly_SpeedController;

namespace VorC {
namespace Engine {

class SEngine : public VorI::Engine::IEngine {
public:
    using StringBase = VorI::Engine::StringBase;
    using StringsRef = VorI::Engine::IEngine::StringsRef;
    template <class T> using Ref = CommonI::RefCountPtr<T>;

    SEngine() = default;
    ~SEngine() override;
    SEngine(const SEngine&) = delete;
    SEngine& operator=(const SEngine&) = delete;

    Ref<CitI::IInterface> GetExpandedConstraintsEngine() override;
    CitI::Status SetExpandedConstraintsEngine(const Ref<CitI::IInterface>& ece) override;
    Ref<CitI::IInterface> GetExpandedNetlistEngine() override;
    CitI::Status SetExpandedNetlistEngine(const Ref<CitI::IInterface>& ene) override;
    CitI::Status SetModifiedFlag(bool modified) override;
    bool IsModified() const override { return modified_; }

    Ref<VorI::Engine::IConstraintArray> GetAllConstraints(const Cs_ConstraintType* type,
                                                          const StringsRef& files,
                                                          bool includeDisabled) override;
    Ref<VorI::Engine::IConstraintArray> GetAllConstraints(const StringsRef& files,
                                                          bool includeDisabled) override;
    Ref<VorI::Engine::IConstraintArray> GetAllNetConstraints(const StringBase& net,
                                                             const Cs_ConstraintType* type,
                                                             const StringsRef& files,
                                                             bool includeDisabled) override;
    StringBase GetGlobalConstraint(const StringBase& key, const StringsRef& files) override;
    StringBase GetBlockConstraint(const StringBase& block, const StringBase& key,
                                  const StringsRef& files, bool includeDisabled) override;

    Cs_Constraint_Period* GetGlobalPeriod(const StringBase& clock) override;
    Cs_Constraint_Offset* GetGlobalOffsetIn(const StringBase& clock) override;
    Cs_Constraint_Offset* GetGlobalOffsetOut(const StringBase& clock) override;
    Cs_Constraint_Offset* GetPortOffsetIn(const StringBase& port) override;
    Cs_Constraint_Offset* GetPortOffsetOut(const StringBase& port) override;
    Cs_Constraint_Offset* GetGroupOffsetIn(const StringBase& instance) override;
    Cs_Constraint_Offset* GetGroupOffsetOut(const StringBase& instance) override;
    bool MatchTNMInst(const StringBase& tnm, const StringBase& instance) override;
    Cs_Constraint_MaxDelay* GetPadToPad(const StringBase& name) override;
    Cs_Constraint_TNM* GetTNM(const StringBase& name) override;
    Cs_Constraint* GetConstraint(const StringBase& text) override;
    Cs_Constraint_Unsupported* GetInitConstraint(const StringBase& block,
                                                 const StringBase& kind) override;
    StringBase GetConstraintSource(const Cs_Constraint* constraint) override;
    bool GetDeviceVoltageRange(double* low, double* high) override;
    bool GetDeviceTemperatureRange(double* low, double* high) override;
    bool IsEnabledConstraint(Cs_Constraint* constraint) override;

    Ref<VorI::Engine::IStringArray> GetNetNames(const StringBase& selector1,
                                                const StringBase& selector2,
                                                const StringBase& prefix) override;
    Ref<VorI::Engine::IStringArray> GetNetNamesWithProperty(const StringBase& selector1,
                                                            const StringBase& selector2,
                                                            const StringBase& prefix,
                                                            const StringBase& property,
                                                            const StringsRef& values) override;
    Ref<VorI::Engine::IStringArray> GetBlockNames(const StringBase& selector1,
                                                  const StringBase& selector2,
                                                  const StringBase& prefix) override;
    Ref<VorI::Engine::IStringArray> GetBlockNamesWithProperty(const StringBase& selector1,
                                                              const StringBase& selector2,
                                                              const StringBase& prefix,
                                                              const StringBase& property,
                                                              const StringsRef& values) override;
    Ref<VorI::Engine::IStringArray> FindBlocks(int kind, const StringBase& text,
                                               const StringBase& value, int reserved,
                                               const StringBase& prefix) override;

    // The prefix filter of the name lists: with a prefix of length L, a name that begins with
    // it is reported from its position L-1 on; false when it does not begin with it.
    static bool PassPrefix(const StringBase& name, const StringBase& prefix, StringBase& reported);

protected:
    // The component's own view, through which the lookups call each other.
    virtual VorI::Engine::IEngine& Self() { return *this; }
    // Called first at destruction, while the engine is whole.
    void ReleaseSpeedController();

private:
    Cs_ConstraintCollection OfType(const Cs_ConstraintType& kind) const;
    Cs_Constraint_Offset* GlobalOffset(const StringBase& clock, int direction);
    Cs_Constraint_Offset* PortOffset(const StringBase& port, int direction) const;
    Cs_Constraint_Offset* GroupOffset(const StringBase& instance, int direction) const;
    Ref<VorI::Engine::IStringArray> Names(bool blocks, const StringBase& selector1,
                                          const StringBase& selector2, const StringBase& prefix,
                                          const StringBase* property, const StringsRef& values);
    const Dly_SpeedController* SpeedController();
    // The index for the constraints as they stand, or null when a lookup should pass over
    // them: the first timing lookup after a change does, the next one builds the index.
    const TimingIndex* Index();
    // The index only if it stands for the constraints as they are, without counting a lookup:
    // for the second half of a lookup whose first half counted it.
    const TimingIndex* BuiltIndex() const;
    // Whether the design has a net under that name with names besides it (true when no
    // netlist engine can tell).
    bool HasOtherNames(const StringBase& net) const;

    Ref<EceI::IExpandedConstraintsEngine> constraintsEngine_;
    Ref<EneI::IExpandedNetlistEngine> netlistEngine_;
    bool modified_ = false;
    Dly_SpeedController* speedController_ = nullptr; // shared; released, never deleted, here
    const PM_PIC* speedPersonality_ = nullptr;       // the personality it was taken under
    LazyIndex<TimingIndex> timingIndex_;
    LazyIndex<ConstraintTextIndex> textIndex_;
};

} // namespace Engine
} // namespace VorC
