// Orders strings by one comparison mode of the portability string, optionally reversed.
#pragma once
#include "VorI/Engine/IStringComparator.h"
#include "frame/SRefCount.h"

namespace VorC {
namespace Engine {

class SStringComparator : public VorI::Engine::IStringComparator {
public:
    using StringBase = VorI::Engine::StringBase;

    SStringComparator() = default;
    SStringComparator(CompareType type, bool reverse) : compareType_(type), reverseMode_(reverse) {}

    bool IsLess(const StringBase& a, const StringBase& b) const override;
    bool IsEqual(const StringBase& a, const StringBase& b) const override;
    bool IsGreater(const StringBase& a, const StringBase& b) const override;
    int Compare(const StringBase& a, const StringBase& b) const override;
    bool IsReverseMode() const override { return reverseMode_; }
    CitI::Status SetReverseMode(bool reverse) override;
    CitI::Status SetCompareType(CompareType type) override;
    CompareType GetCompareType() const override { return compareType_; }

    // The comparison of a comparator with this type and reverse mode.
    static int CompareIn(CompareType type, bool reverse, const StringBase& a, const StringBase& b);

private:
    CompareType compareType_ = NATURAL;
    bool reverseMode_ = false;
};

class CStringComparator : public SStringComparator, public SRefCount {
public:
    using SStringComparator::SStringComparator;
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
};

} // namespace Engine
} // namespace VorC
