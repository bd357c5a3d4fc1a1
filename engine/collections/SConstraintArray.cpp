/*
 * Implements the constraint array over an ArrayCore of constant constraint pointers with the eager
 * order policy, so keep-sorted Adds are inserted at once and never queued. Each method except
 * Size, IsSorted and IsKeepSorted takes the process-wide constraint-array lock and forwards to the
 * core. Sort and Find build a TemporaryComparator from a by-identity comparator maker around their
 * core call. Copy creates a new array through the factory with the same default value, comparator
 * and keep-sorted mode, then fills it through AddContents. The methods that return a status return
 * 1.
 */
#include "collections/SConstraintArray.h"
#include "collections/TemporaryComparator.h"
#include "frame/OwnFactory.h"
#include "frame/ProcessLocks.h"

namespace VorC {
namespace Engine {

using Guard = Port_ThrGuard<Port_ThrRecursiveLock>;

namespace {
// The comparator maker handed to TemporaryComparator in Sort and Find; it asks the factory for a
// by-identity comparator.
auto MakeDefaultComparator = [](const VorI::Engine::IFactory& factory) {
    return factory.CreateConstraintComparator(VorI::Engine::IConstraintComparator::BY_IDENTITY);
};
using Temporary =
    TemporaryComparator<ArrayCore<const Cs_Constraint*, VorI::Engine::IConstraintComparator>,
                        decltype(MakeDefaultComparator)>;
} // namespace

SConstraintArray::SConstraintArray() : core_(std::make_unique<Core>()) {}
SConstraintArray::~SConstraintArray() = default;

int SConstraintArray::Size() const {
    return core_->Size();
}

CitI::Status SConstraintArray::Clear() {
    Guard guard(ConstraintArrayLock());
    core_->Clear();
    return 1;
}

Cs_Constraint* SConstraintArray::Get(int index) const {
    Guard guard(ConstraintArrayLock());
    // Negative and out-of-range indices return the default value instead of failing. The
    // const_cast restores the non-const pointer the interface returns, because the core stores
    // const pointers.
    const Cs_Constraint* c = core_->InRange(index) ? core_->At(index) : core_->DefaultValue();
    return const_cast<Cs_Constraint*>(c);
}

CitI::Status SConstraintArray::Set(int index, Value value, bool grow) {
    Guard guard(ConstraintArrayLock());
    core_->Set(index, value, grow);
    return 1;
}

CitI::Status SConstraintArray::Add(Value value) {
    Guard guard(ConstraintArrayLock());
    core_->Add(value);
    return 1;
}

CitI::Status
SConstraintArray::AddContents(const CommonI::RefCountPtr<const IConstraintArray>& other) {
    // A null source adds nothing and still reports success, without taking the lock.
    if (!other)
        return 1;
    Guard guard(ConstraintArrayLock());
    // AddAll reads the source's size once, so passing this array itself doubles it. The lock is
    // recursive, so other.Get can take it again on this thread without deadlock.
    core_->AddAll(*other);
    return 1;
}

CitI::Status SConstraintArray::Erase(int index) {
    Guard guard(ConstraintArrayLock());
    core_->Erase(index);
    return 1;
}

CommonI::RefCountPtr<VorI::Engine::IConstraintArray> SConstraintArray::Copy() const {
    Guard guard(ConstraintArrayLock());
    auto factory = GetOwnFactory();
    if (!factory)
        return nullptr;
    // Passes the current comparator reference and keep-sorted flag to the new array, so it orders
    // as this one does.
    auto copy = factory->CreateConstraintArray(core_->DefaultValue(), core_->CurrentComparator(),
                                               IsKeepSorted());
    // AddContents on the copy takes the recursive lock again while this method already holds it.
    if (copy)
        copy->AddContents(CommonI::RefCountPtr<const IConstraintArray>(this));
    return copy;
}

CitI::Status SConstraintArray::SetDefaultValue(Value value) {
    Guard guard(ConstraintArrayLock());
    core_->SetDefaultValue(value);
    return 1;
}

Cs_Constraint* SConstraintArray::GetDefaultValue() const {
    Guard guard(ConstraintArrayLock());
    return const_cast<Cs_Constraint*>(core_->DefaultValue());
}

CitI::Status SConstraintArray::SetComparator(const ComparatorRef& comparator, bool keepSorted) {
    Guard guard(ConstraintArrayLock());
    core_->SetComparator(comparator, keepSorted);
    return 1;
}

SConstraintArray::ComparatorRef SConstraintArray::GetComparator() const {
    Guard guard(ConstraintArrayLock());
    return core_->CurrentComparator();
}

bool SConstraintArray::IsKeepSorted() const {
    return core_->IsKeepSorted();
}

bool SConstraintArray::IsSorted() const {
    return core_->IsSorted();
}

CitI::Status SConstraintArray::Sort() {
    // Unlocked fast path: an array with fewer than two elements, or one already flagged sorted,
    // needs no work.
    if (IsSorted())
        return 1;
    Guard guard(ConstraintArrayLock());
    Temporary temporary(*core_, MakeDefaultComparator);
    // If there is still no comparator after the temporary one is set up, nothing is sorted and the
    // call still succeeds.
    if (core_->CurrentComparator())
        core_->SortAll();
    return 1;
}

int SConstraintArray::Find(Value value) const {
    Guard guard(ConstraintArrayLock());
    Temporary temporary(*core_, MakeDefaultComparator);
    // The core's Find dereferences the comparator, so a missing comparator must return -1 here.
    if (!core_->CurrentComparator())
        return -1;
    return core_->Find(value);
}

// The reference-count id resolves to the SRefCount base, and the array and base interface ids
// resolve to SConstraintArray. Any other id gives null.
CitI::IInterface* CConstraintArray::GetInterface(const Port::Quid& iid) {
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == IConstraintArray::IID || iid == CitI::IInterface::IID)
        return static_cast<SConstraintArray*>(this);
    return nullptr;
}

} // namespace Engine
} // namespace VorC
