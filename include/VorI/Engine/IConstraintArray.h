// The list type in which constraints cross the boundary; it never owns the constraints.
#pragma once
#include "VorI/Engine/IConstraintComparator.h"

namespace VorI {
namespace Engine {

class IConstraintArray : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xB7A648EB, 0x3E5B303B, 0x85E7AEC9, 0xABF17882};

    // Sizes and indexes are int throughout, matching Get, Set, Erase and Find.
    virtual int Size() const = 0;
    virtual Status Clear() = 0;
    // Get returns a non-const pointer although Add and Set take const ones. The array does not own
    // what it lists, so each constraint must outlive every array that holds it.
    virtual Cs_Constraint* Get(int index) const = 0;
    virtual Status Set(int index, const Cs_Constraint* value, bool grow) = 0;
    virtual Status Add(const Cs_Constraint* value) = 0;
    virtual Status AddContents(const RefCountPtr<const IConstraintArray>& other) = 0;
    virtual Status Erase(int index) = 0;
    virtual RefCountPtr<IConstraintArray> Copy() const = 0;
    virtual Status SetDefaultValue(const Cs_Constraint* value) = 0;
    virtual Cs_Constraint* GetDefaultValue() const = 0;
    // The keepSorted flag is set together with the comparator. IsKeepSorted reads it back, and
    // GetComparator returns the comparator given here.
    virtual Status SetComparator(const RefCountPtr<IConstraintComparator>& comparator,
                                 bool keepSorted) = 0;
    virtual RefCountPtr<IConstraintComparator> GetComparator() const = 0;
    virtual bool IsKeepSorted() const = 0;
    virtual Status Sort() = 0;
    virtual bool IsSorted() const = 0;
    virtual int Find(const Cs_Constraint* value) const = 0;
};

} // namespace Engine
} // namespace VorI
