/*
 * Implements constraint comparison. Compare is the only place where order is decided, and IsLess,
 * IsEqual and IsGreater test the sign of its result, so all three follow the same compare type and
 * reverse mode. By-name comparison uses the natural order of the constraints' names. By-identity
 * comparison orders by pointer address.
 */
#include "collections/SConstraintComparator.h"
#include "Cs/Cs_Constraint.h"
#include "Port/StringBase.h"

#include <functional>

namespace VorC {
namespace Engine {

namespace {

// A null constraint orders as one with an empty name.
Port::StringBase<char> NameOf(const Cs_Constraint* c) {
    return Port::StringBase<char>(c ? c->GetName() : "");
}

int CompareByName(const Cs_Constraint* a, const Cs_Constraint* b) {
    return NameOf(a).Compare(NameOf(b), Port::CT_NATURAL);
}

int CompareByIdentity(const Cs_Constraint* a, const Cs_Constraint* b) {
    if (a == b)
        return 0;
    // std::less gives a total order over pointers, even for unrelated objects, where the built-in
    // < does not guarantee one.
    return std::less<const Cs_Constraint*>()(a, b) ? -1 : 1;
}

} // namespace

int SConstraintComparator::Compare(const Cs_Constraint* a, const Cs_Constraint* b) const {
    if (compareType_ == BY_NAME)
        return reverseMode_ ? CompareByName(b, a) : CompareByName(a, b);
    const int r = CompareByIdentity(a, b);
    // CompareByIdentity returns only -1, 0 or 1, so negating it reverses the order exactly.
    return reverseMode_ ? -r : r;
}

bool SConstraintComparator::IsLess(const Cs_Constraint* a, const Cs_Constraint* b) const {
    return Compare(a, b) < 0;
}

bool SConstraintComparator::IsEqual(const Cs_Constraint* a, const Cs_Constraint* b) const {
    return Compare(a, b) == 0;
}

bool SConstraintComparator::IsGreater(const Cs_Constraint* a, const Cs_Constraint* b) const {
    return Compare(a, b) > 0;
}

CitI::Status SConstraintComparator::SetReverseMode(bool reverse) {
    reverseMode_ = reverse;
    return 1;
}

CitI::Status SConstraintComparator::SetCompareType(CompareType type) {
    compareType_ = type;
    return 1;
}

CitI::IInterface* CConstraintComparator::GetInterface(const Port::Quid& iid) {
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == IConstraintComparator::IID || iid == CitI::IInterface::IID)
        return static_cast<SConstraintComparator*>(this);
    return nullptr;
}

} // namespace Engine
} // namespace VorC
