// The state and algorithms shared by string arrays and constraint arrays: a list with a
// default value, an optional comparator and an optional keep-sorted mode. Callers hold the
// array's process-wide lock around every call except Size, IsSorted and IsKeepSorted, which
// read atomics; the core itself takes no lock.
#pragma once
#include "CommonI/RefCountPtr.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

namespace VorC {
namespace Engine {

// The order policy of a core that never defers keep-sorted insertions.
template <class Value, class Comparator> struct EagerOrder {
    static constexpr bool kDefers = false;
    struct State {};
    static std::optional<State> StateOf(const Comparator*) { return std::nullopt; }
    static bool Less(const State&, const Value&, const Value&) { return false; }
};

// Order is the policy that says whether a comparator's order is a pure function of a state
// the core can copy (StateOf) and compares by that copy (Less). While the elements are in
// that order, keep-sorted Adds go to a pending run that is merged in before anything reads
// the list: the same positions as inserting each one after its equals, at sorting cost.
template <class Value, class Comparator, class Order = EagerOrder<Value, Comparator>>
class ArrayCore {
public:
    using ComparatorRef = CommonI::RefCountPtr<Comparator>;

    ArrayCore() = default;
    ArrayCore(const ArrayCore&) = delete;
    ArrayCore& operator=(const ArrayCore&) = delete;

    int Size() const { return size_.load(std::memory_order_relaxed); }
    bool InRange(int index) const { return index >= 0 && index < Size(); }
    bool IsSorted() const { return Size() < 2 || SortedFlag(); }
    bool SortedFlag() const { return sorted_.load(std::memory_order_relaxed); }
    bool IsKeepSorted() const { return keepSorted_.load(std::memory_order_relaxed); }
    const Value& DefaultValue() const { return defaultValue_; }
    void SetDefaultValue(Value value) { defaultValue_ = std::move(value); }
    const ComparatorRef& CurrentComparator() const { return comparator_; }

    const Value& At(int index) {
        Settle();
        return elements_[static_cast<std::size_t>(index)];
    }

    void Clear() {
        pending_.clear();
        elements_.clear();
        orderedBy_.reset();
        Publish();
    }

    // Stores value at index; beyond the end with grow, pads with the default value first.
    void Set(int index, Value value, bool grow) {
        Settle();
        if (index >= 0 && (index < Size() || grow)) {
            if (index >= Size())
                elements_.resize(static_cast<std::size_t>(index) + 1, defaultValue_);
            elements_[static_cast<std::size_t>(index)] = std::move(value);
        }
        SetSorted(false);
        orderedBy_.reset();
        Publish();
    }

    // Appends; in keep-sorted order the new element lands after the elements equal to it.
    void Add(Value value) {
        if (!(SortedFlag() && IsKeepSorted())) {
            AppendUnordered(std::move(value));
            return;
        }
        if constexpr (Order::kDefers) {
            if (Defer(value)) {
                Publish();
                return;
            }
        }
        Settle();
        auto at = std::upper_bound(elements_.begin(), elements_.end(), value, Less());
        elements_.insert(at, std::move(value));
        orderedBy_.reset();
        Publish();
    }

    // Appends each value as Add would; into an empty unordered list they move in at once.
    void AddEach(std::vector<Value>&& values) {
        if (elements_.empty() && pending_.empty() && !(SortedFlag() && IsKeepSorted())) {
            elements_ = std::move(values);
            if (elements_.size() >= 2) {
                SetSorted(false);
                orderedBy_.reset();
            }
            Publish();
            return;
        }
        for (auto& value : values)
            Add(std::move(value));
    }

    void Erase(int index) {
        Settle();
        if (InRange(index))
            elements_.erase(elements_.begin() + index);
        Publish();
    }

    // Changing to a different comparator without keep-sorted forgets the order, so Find
    // never binary-searches an order another comparator made.
    void SetComparator(const ComparatorRef& comparator, bool keepSorted) {
        Settle();
        const bool changed = comparator.get() != comparator_.get();
        comparator_ = comparator;
        keepSorted_.store(keepSorted && comparator_, std::memory_order_relaxed);
        if (IsKeepSorted() && elements_.size() >= 2) {
            SortAll();
            return;
        }
        if (changed && elements_.size() >= 2) {
            SetSorted(false);
            orderedBy_.reset();
        }
    }

    // Stable, so that equal elements keep their relative order (a copy keeps its source's).
    void SortAll() {
        Settle();
        if (elements_.size() >= 2)
            std::stable_sort(elements_.begin(), elements_.end(), Less());
        SetSorted(true);
        orderedBy_ = Order::StateOf(comparator_.get());
    }

    // The index of the first element equal to key, or -1; a comparator must be set.
    int Find(const Value& key) {
        Settle();
        const Comparator& cmp = *comparator_;
        if (SortedFlag()) {
            auto it = std::lower_bound(elements_.begin(), elements_.end(), key, Less());
            if (it == elements_.end() || cmp.IsLess(key, *it))
                return -1;
            return static_cast<int>(it - elements_.begin());
        }
        for (std::size_t i = 0; i < elements_.size(); ++i)
            if (cmp.IsEqual(elements_[i], key))
                return static_cast<int>(i);
        return -1;
    }

    // Appends elements 0 to n-1 of source (n read once, so an array may add itself). A
    // keep-sorted order is suspended meanwhile and restored after, sorting once.
    template <class Source> void AddAll(const Source& source) {
        const int n = source.Size();
        if (n <= 0)
            return;
        const bool suspended = SortedFlag() && IsKeepSorted();
        Settle();
        if (suspended)
            keepSorted_.store(false, std::memory_order_relaxed);
        elements_.reserve(elements_.size() + static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            Add(Value(source.Get(i)));
        if (suspended)
            SetComparator(comparator_, true);
    }

    // The default comparator that Sort and Find lend an array without one orders as the
    // array's own default order, so lending and taking it back keeps the sorted flag.
    void LendComparator(const ComparatorRef& comparator) { comparator_ = comparator; }
    void TakeBackComparator() { comparator_ = nullptr; }

    // Merges the pending run in; every read of the elements comes after this.
    void Settle() {
        if constexpr (Order::kDefers) {
            if (pending_.empty())
                return;
            const auto state = *orderedBy_;
            auto less = [&state](const Value& a, const Value& b) {
                return Order::Less(state, a, b);
            };
            std::stable_sort(pending_.begin(), pending_.end(), less);
            const auto middle = static_cast<std::ptrdiff_t>(elements_.size());
            elements_.insert(elements_.end(), std::make_move_iterator(pending_.begin()),
                             std::make_move_iterator(pending_.end()));
            pending_.clear();
            std::inplace_merge(elements_.begin(), elements_.begin() + middle, elements_.end(),
                               less);
        }
    }

private:
    auto Less() const {
        const Comparator* cmp = comparator_.get();
        return [cmp](const Value& a, const Value& b) { return cmp->IsLess(a, b); };
    }

    void AppendUnordered(Value value) {
        Settle();
        elements_.push_back(std::move(value));
        if (elements_.size() >= 2) {
            SetSorted(false);
            orderedBy_.reset();
        }
        Publish();
    }

    // Queues value when the elements are in the order the comparator has now; a list of
    // fewer than two elements is in every order.
    bool Defer(Value& value) {
        const auto now = Order::StateOf(comparator_.get());
        if (!now)
            return false;
        if (pending_.empty() && elements_.size() < 2)
            orderedBy_ = now;
        if (!orderedBy_ || !(*orderedBy_ == *now))
            return false;
        pending_.push_back(std::move(value));
        return true;
    }

    void SetSorted(bool sorted) { sorted_.store(sorted, std::memory_order_relaxed); }
    void Publish() {
        size_.store(static_cast<int>(elements_.size() + pending_.size()),
                    std::memory_order_relaxed);
    }

    std::vector<Value> elements_;
    // Keep-sorted additions not yet merged, in order of addition; see Settle.
    std::vector<Value> pending_;
    // The comparator state the elements are known to be sorted by, when Order can copy it.
    std::optional<typename Order::State> orderedBy_;
    ComparatorRef comparator_;
    std::atomic<int> size_{0};
    std::atomic<bool> sorted_{true};
    std::atomic<bool> keepSorted_{false};
    Value defaultValue_{};
};

} // namespace Engine
} // namespace VorC
