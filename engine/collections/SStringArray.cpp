/*
 * Implements the string array over an ArrayCore with the StringOrder policy. Keep-sorted Adds
 * under the library's own string comparator can be queued and then merged before the next read.
 * Every method except Size, IsSorted and IsKeepSorted takes the process-wide string-array lock.
 * That lock is recursive, so these methods may call one another and an array may add itself. Get,
 * Set, SetDefaultValue, GetDefaultValue and in-range reads copy strings through
 * SThreadSafe::CopyString. Sort and Find use a TemporaryComparator built from a natural-order
 * comparator maker.
 */
#include "collections/SStringArray.h"
#include "VorC/Engine/SThreadSafe.h"
#include "collections/TemporaryComparator.h"
#include "frame/OwnFactory.h"
#include "frame/ProcessLocks.h"

namespace VorC {
namespace Engine {

using Guard = Port_ThrGuard<Port_ThrRecursiveLock>;

namespace {
auto MakeDefaultComparator = [](const VorI::Engine::IFactory& factory) {
    return factory.CreateStringComparator(VorI::Engine::IStringComparator::NATURAL);
};
using Temporary = TemporaryComparator<
    ArrayCore<VorI::Engine::StringBase, VorI::Engine::IStringComparator, StringOrder>,
    decltype(MakeDefaultComparator)>;
} // namespace

SStringArray::SStringArray() : core_(std::make_unique<Core>()) {}
SStringArray::~SStringArray() = default;

int SStringArray::Size() const {
    return core_->Size();
}

CitI::Status SStringArray::Clear() {
    Guard guard(StringArrayLock());
    core_->Clear();
    return 1;
}

VorI::Engine::StringBase SStringArray::Get(int index) const {
    Guard guard(StringArrayLock());
    // Negative and out-of-range indices return the default value.
    if (!core_->InRange(index))
        return core_->DefaultValue();
    // At merges any queued keep-sorted run first, so index refers to positions in the merged
    // order.
    return SThreadSafe::CopyString(core_->At(index));
}

CitI::Status SStringArray::Set(int index, const StringBase& value, bool grow) {
    Guard guard(StringArrayLock());
    core_->Set(index, SThreadSafe::CopyString(value), grow);
    return 1;
}

CitI::Status SStringArray::Add(const StringBase& value) {
    Guard guard(StringArrayLock());
    // Under keep-sorted mode with the library's comparator, the value may go to the core's pending
    // run instead of being inserted now. Size still counts it.
    core_->Add(value);
    return 1;
}

void SStringArray::AddEach(std::vector<StringBase>&& values) {
    Guard guard(StringArrayLock());
    // Into an empty array that is not kept sorted, the whole vector is moved in at once. Otherwise
    // each value goes through the core's Add.
    core_->AddEach(std::move(values));
}

CitI::Status SStringArray::AddContents(const CommonI::RefCountPtr<const IStringArray>& other) {
    if (!other)
        return 1;
    Guard guard(StringArrayLock());
    // AddAll suspends keep-sorted mode and sorts once at the end, instead of inserting each value
    // in order.
    core_->AddAll(*other);
    return 1;
}

CitI::Status SStringArray::Erase(int index) {
    Guard guard(StringArrayLock());
    core_->Erase(index);
    return 1;
}

CommonI::RefCountPtr<VorI::Engine::IStringArray> SStringArray::Copy() const {
    Guard guard(StringArrayLock());
    auto factory = GetOwnFactory();
    if (!factory)
        return nullptr;
    // Returns null when no factory is available. The copy receives this array's comparator
    // reference and keep-sorted flag.
    auto copy = factory->CreateStringArray(core_->DefaultValue(), core_->CurrentComparator(),
                                           IsKeepSorted());
    if (copy)
        copy->AddContents(CommonI::RefCountPtr<const IStringArray>(this));
    return copy;
}

CitI::Status SStringArray::SetDefaultValue(const StringBase& value) {
    Guard guard(StringArrayLock());
    core_->SetDefaultValue(SThreadSafe::CopyString(value));
    return 1;
}

VorI::Engine::StringBase SStringArray::GetDefaultValue() const {
    Guard guard(StringArrayLock());
    return SThreadSafe::CopyString(core_->DefaultValue());
}

CitI::Status SStringArray::SetComparator(const ComparatorRef& comparator, bool keepSorted) {
    Guard guard(StringArrayLock());
    core_->SetComparator(comparator, keepSorted);
    return 1;
}

SStringArray::ComparatorRef SStringArray::GetComparator() const {
    Guard guard(StringArrayLock());
    return core_->CurrentComparator();
}

bool SStringArray::IsKeepSorted() const {
    return core_->IsKeepSorted();
}

bool SStringArray::IsSorted() const {
    return core_->IsSorted();
}

CitI::Status SStringArray::Sort() {
    // Unlocked fast path: an array with fewer than two elements, or one already flagged sorted,
    // returns at once.
    if (IsSorted())
        return 1;
    Guard guard(StringArrayLock());
    Temporary temporary(*core_, MakeDefaultComparator);
    if (core_->CurrentComparator())
        core_->SortAll();
    return 1;
}

int SStringArray::Find(const StringBase& value) const {
    Guard guard(StringArrayLock());
    Temporary temporary(*core_, MakeDefaultComparator);
    if (!core_->CurrentComparator())
        return -1;
    // The core's Find merges any pending run first, then binary-searches if the array is flagged
    // sorted and scans otherwise.
    return core_->Find(SThreadSafe::CopyString(value));
}

VorI::Engine::StringBase SStringArray::JoinElements(const StringBase& separator) const {
    Guard guard(StringArrayLock());
    // Only the first character of the separator is used, and an empty separator joins with a
    // space. For example, separator ", " with elements a and b gives "a,b".
    const char between = separator.IsEmpty() ? ' ' : separator[0];
    StringBase joined;
    for (int i = 0; i < core_->Size(); ++i) {
        if (i > 0)
            joined += between;
        // At merges any pending run on its first call, so the elements are joined in settled
        // order.
        joined += core_->At(i);
    }
    return joined;
}

CitI::Status SStringArray::AddSplitStringContents(const StringBase& text,
                                                  const StringBase& separators, bool collapse) {
    Guard guard(StringArrayLock());
    const auto type = collapse ? Port::PT_COLLAPSE : Port::PT_KEEP_EMPTY;
    Port_Range range;
    while (text.NextTokenRange(range, separators.c_str(), type))
        Add(StringBase(text, range));
    return 1;
}

// The reference-count id resolves to the SRefCount base, and the array and base interface ids
// resolve to SStringArray. Any other id gives null.
CitI::IInterface* CStringArray::GetInterface(const Port::Quid& iid) {
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == IStringArray::IID || iid == CitI::IInterface::IID)
        return static_cast<SStringArray*>(this);
    return nullptr;
}

} // namespace Engine
} // namespace VorC
