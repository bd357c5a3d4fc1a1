// Orders constraints by name (compare type 0) or by identity (any other type).
#pragma once
#include "VorI/Engine/IConstraintComparator.h"
#include "frame/SRefCount.h"

namespace VorC {
namespace Engine {

// Holds a compare type and a reverse flag that Compare reads on every call. Any type other than
// BY_NAME compares by identity. The setters only store the new value and notify nothing, so an
// array that was sorted by this comparator is not re-sorted when they change.
class SConstraintComparator : public VorI::Engine::IConstraintComparator {
public:
    SConstraintComparator() = default;
    SConstraintComparator(CompareType type, bool reverse)
        : compareType_(type), reverseMode_(reverse) {}

    bool IsLess(const Cs_Constraint* a, const Cs_Constraint* b) const override;
    bool IsEqual(const Cs_Constraint* a, const Cs_Constraint* b) const override;
    bool IsGreater(const Cs_Constraint* a, const Cs_Constraint* b) const override;
    int Compare(const Cs_Constraint* a, const Cs_Constraint* b) const override;
    bool IsReverseMode() const override { return reverseMode_; }
    CitI::Status SetReverseMode(bool reverse) override;
    CitI::Status SetCompareType(CompareType type) override;
    CompareType GetCompareType() const override { return compareType_; }

private:
    // A default-constructed comparator orders by pointer and is not reversed.
    CompareType compareType_ = BY_IDENTITY;
    bool reverseMode_ = false;
};

// Adds reference counting and inherits both constructors. GetInterface maps interface ids to the
// right base.
class CConstraintComparator : public SConstraintComparator, public SRefCount {
public:
    using SConstraintComparator::SConstraintComparator;
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
};

} // namespace Engine
} // namespace VorC
