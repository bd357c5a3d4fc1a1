// One open design: its state, design queries, constraint lookups and device ranges.
#pragma once
#include "VorI/Engine/IConstraintArray.h"
#include "VorI/Engine/IStringArray.h"

namespace VorI {
namespace Engine {

// A pure interface: every member is pure virtual, and implementations are handed around through
// RefCountPtr.
class IEngine : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x08164451, 0x581416A6, 0x395D3C28, 0xA4CB890A};
    using StringsRef = RefCountPtr<const IStringArray>;

    // The expanded constraints and netlist engines are exchanged as plain CitI::IInterface. This
    // interface therefore fixes neither of their types, and each getter pairs with a setter below.
    virtual RefCountPtr<CitI::IInterface> GetExpandedConstraintsEngine() = 0;
    virtual Status SetExpandedConstraintsEngine(const RefCountPtr<CitI::IInterface>& ece) = 0;
    virtual RefCountPtr<CitI::IInterface> GetExpandedNetlistEngine() = 0;
    virtual Status SetExpandedNetlistEngine(const RefCountPtr<CitI::IInterface>& ene) = 0;
    // SetModifiedFlag and IsModified form a pair; SUtility and the engine manager's saveIfModified
    // arguments work with the same engine objects.
    virtual Status SetModifiedFlag(bool modified) = 0;
    virtual bool IsModified() const = 0;
    // Both overloads take a read-only string array of files and an includeDisabled flag. The first
    // also takes a constraint type, while the second has no type parameter.
    virtual RefCountPtr<IConstraintArray> GetAllConstraints(const Cs_ConstraintType* type,
                                                            const StringsRef& files,
                                                            bool includeDisabled) = 0;
    virtual RefCountPtr<IConstraintArray> GetAllConstraints(const StringsRef& files,
                                                            bool includeDisabled) = 0;
    // Adds a net name to the same type, files and includeDisabled parameters as GetAllConstraints.
    virtual RefCountPtr<IConstraintArray> GetAllNetConstraints(const StringBase& net,
                                                               const Cs_ConstraintType* type,
                                                               const StringsRef& files,
                                                               bool includeDisabled) = 0;
    // Returns the value as text. Unlike GetBlockConstraint, this call takes no includeDisabled
    // flag.
    virtual StringBase GetGlobalConstraint(const StringBase& key, const StringsRef& files) = 0;
    virtual StringBase GetBlockConstraint(const StringBase& block, const StringBase& key,
                                          const StringsRef& files, bool includeDisabled) = 0;
    // The typed lookups return raw pointers: a period by clock, and offsets in or out by clock,
    // port or group instance.
    virtual Cs_Constraint_Period* GetGlobalPeriod(const StringBase& clock) = 0;
    virtual Cs_Constraint_Offset* GetGlobalOffsetIn(const StringBase& clock) = 0;
    virtual Cs_Constraint_Offset* GetGlobalOffsetOut(const StringBase& clock) = 0;
    virtual Cs_Constraint_Offset* GetPortOffsetIn(const StringBase& port) = 0;
    virtual Cs_Constraint_Offset* GetPortOffsetOut(const StringBase& port) = 0;
    virtual Cs_Constraint_Offset* GetGroupOffsetIn(const StringBase& instance) = 0;
    virtual Cs_Constraint_Offset* GetGroupOffsetOut(const StringBase& instance) = 0;
    // Takes a TNM name and an instance name and answers with a bool only.
    virtual bool MatchTNMInst(const StringBase& tnm, const StringBase& instance) = 0;
    virtual Cs_Constraint_MaxDelay* GetPadToPad(const StringBase& name) = 0;
    virtual Cs_Constraint_TNM* GetTNM(const StringBase& name) = 0;
    virtual Cs_Constraint* GetConstraint(const StringBase& text) = 0;
    virtual Cs_Constraint_Unsupported* GetInitConstraint(const StringBase& block,
                                                         const StringBase& kind) = 0;
    virtual StringBase GetConstraintSource(const Cs_Constraint* constraint) = 0;
    // Each range comes back through two out-pointers, with a bool as the result.
    virtual bool GetDeviceVoltageRange(double* low, double* high) = 0;
    virtual bool GetDeviceTemperatureRange(double* low, double* high) = 0;
    // Takes a non-const pointer, unlike GetConstraintSource, which takes a const one.
    virtual bool IsEnabledConstraint(Cs_Constraint* constraint) = 0;
    // The name queries take two selectors and a prefix, the same shape SUtility::GetNets and
    // GetBlocks receive along with an engine.
    virtual RefCountPtr<IStringArray> GetNetNames(const StringBase& selector1,
                                                  const StringBase& selector2,
                                                  const StringBase& prefix) = 0;
    // The WithProperty variants add a property name and a read-only array of values to the
    // selectors and prefix.
    virtual RefCountPtr<IStringArray> GetNetNamesWithProperty(const StringBase& selector1,
                                                              const StringBase& selector2,
                                                              const StringBase& prefix,
                                                              const StringBase& property,
                                                              const StringsRef& values) = 0;
    virtual RefCountPtr<IStringArray> GetBlockNames(const StringBase& selector1,
                                                    const StringBase& selector2,
                                                    const StringBase& prefix) = 0;
    virtual RefCountPtr<IStringArray> GetBlockNamesWithProperty(const StringBase& selector1,
                                                                const StringBase& selector2,
                                                                const StringBase& prefix,
                                                                const StringBase& property,
                                                                const StringsRef& values) = 0;
    // Like the other name queries, returns its names as an IStringArray and takes a prefix last.
    virtual RefCountPtr<IStringArray> FindBlocks(int kind, const StringBase& text,
                                                 const StringBase& value, int reserved,
                                                 const StringBase& prefix) = 0;
};

} // namespace Engine
} // namespace VorI
