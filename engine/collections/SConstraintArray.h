// The list type in which constraints cross the library's boundary. The array never owns
// the constraints (the constraints engine does); it shares its comparator by counted
// reference. Every constraint array of the process is serialised by one recursive lock.
#pragma once
#include "VorI/Engine/IConstraintArray.h"
#include "collections/ArrayCore.h"
#include "frame/SRefCount.h"

#include <memory>

namespace VorC {
namespace Engine {

class SConstraintArray : public VorI::Engine::IConstraintArray {
public:
    using Value = const Cs_Constraint*;
    using ComparatorRef = CommonI::RefCountPtr<VorI::Engine::IConstraintComparator>;

    SConstraintArray();
    ~SConstraintArray() override;

    int Size() const override;
    CitI::Status Clear() override;
    Cs_Constraint* Get(int index) const override;
    CitI::Status Set(int index, Value value, bool grow) override;
    CitI::Status Add(Value value) override;
    CitI::Status AddContents(const CommonI::RefCountPtr<const IConstraintArray>& other) override;
    CitI::Status Erase(int index) override;
    CommonI::RefCountPtr<IConstraintArray> Copy() const override;
    CitI::Status SetDefaultValue(Value value) override;
    Cs_Constraint* GetDefaultValue() const override;
    CitI::Status SetComparator(const ComparatorRef& comparator, bool keepSorted) override;
    ComparatorRef GetComparator() const override;
    bool IsKeepSorted() const override;
    CitI::Status Sort() override;
    bool IsSorted() const override;
    int Find(Value value) const override;

private:
    using Core = ArrayCore<const Cs_Constraint*, VorI::Engine::IConstraintComparator>;
    std::unique_ptr<Core> core_;
};

class CConstraintArray : public SConstraintArray, public SRefCount {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
};

} // namespace Engine
} // namespace VorC
