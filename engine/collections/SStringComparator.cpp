/*
 * Implements string comparison by casting the compare type to the portability string's compare
 * mode. CompareIn is static, so StringOrder can compare by a copied type and reverse flag without
 * a comparator object and get the same result as Compare.
 */
#include "collections/SStringComparator.h"

namespace VorC {
namespace Engine {

int SStringComparator::CompareIn(CompareType type, bool reverse, const StringBase& a,
                                 const StringBase& b) {
    const auto mode = static_cast<Port::CompareType>(type);
    // Reversing swaps the operands rather than negating the result.
    return reverse ? b.Compare(a, mode) : a.Compare(b, mode);
}

int SStringComparator::Compare(const StringBase& a, const StringBase& b) const {
    return CompareIn(compareType_, reverseMode_, a, b);
}

bool SStringComparator::IsLess(const StringBase& a, const StringBase& b) const {
    return Compare(a, b) < 0;
}

bool SStringComparator::IsEqual(const StringBase& a, const StringBase& b) const {
    // Compares a with b directly and ignores the reverse flag, which in Compare only swaps the
    // operands.
    return a.Compare(b, static_cast<Port::CompareType>(compareType_)) == 0;
}

bool SStringComparator::IsGreater(const StringBase& a, const StringBase& b) const {
    return Compare(a, b) > 0;
}

CitI::Status SStringComparator::SetReverseMode(bool reverse) {
    reverseMode_ = reverse;
    return 1;
}

CitI::Status SStringComparator::SetCompareType(CompareType type) {
    // The setters only store the value. A StringOrder state copied by an array before this change
    // no longer matches, so that array's Defer stops queuing and inserts at once.
    compareType_ = type;
    return 1;
}

CitI::IInterface* CStringComparator::GetInterface(const Port::Quid& iid) {
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == IStringComparator::IID || iid == CitI::IInterface::IID)
        return static_cast<SStringComparator*>(this);
    return nullptr;
}

} // namespace Engine
} // namespace VorC
