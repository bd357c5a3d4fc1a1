// The state and algorithms shared by string arrays and constraint arrays: a list with a
// default value, an optional comparator and an optional keep-sorted mode. Callers hold the
// array's process-wide lock around every call; the core itself takes none.
#pragma once
#include "CommonI/RefCountPtr.h"

#include <algorithm>
#include <vector>

namespace VorC {
namespace Engine {

template <class Value, class Comparator> class ArrayCore {
public:
    using ComparatorRef = CommonI::RefCountPtr<Comparator>;

    int Size() const { return static_cast<int>(elements_.size()); }
    bool InRange(int index) const { return index >= 0 && index < Size(); }
    bool IsSorted() const { return elements_.size() < 2 || sorted_; }
    bool IsKeepSorted() const { return keepSorted_; }
    const Value& At(int index) const { return elements_[static_cast<std::size_t>(index)]; }
    const std::vector<Value>& Elements() const { return elements_; }
    const Value& DefaultValue() const { return defaultValue_; }
    void SetDefaultValue(Value value) { defaultValue_ = std::move(value); }
    const ComparatorRef& Comparator_() const { return comparator_; }

    void Clear() { elements_.clear(); }
    void Reserve(std::size_t more) { elements_.reserve(elements_.size() + more); }

    // Stores value at index; beyond the end with grow, pads with the default value first.
    void Set(int index, Value value, bool grow) {
        if (index >= 0 && (index < Size() || grow)) {
            if (index >= Size())
                elements_.resize(static_cast<std::size_t>(index) + 1, defaultValue_);
            elements_[static_cast<std::size_t>(index)] = std::move(value);
        }
        sorted_ = false;
    }

    // Appends; in keep-sorted order the new element lands after the elements equal to it.
    void Add(Value value) {
        const bool merge = sorted_ && keepSorted_ && !elements_.empty();
        if (merge) {
            auto at = std::upper_bound(elements_.begin(), elements_.end(), value, Less());
            elements_.insert(at, std::move(value));
            return;
        }
        elements_.push_back(std::move(value));
        if (elements_.size() >= 2)
            sorted_ = false;
    }

    void Erase(int index) {
        if (InRange(index))
            elements_.erase(elements_.begin() + index);
    }

    // Changing to a different comparator without keep-sorted forgets the order, so Find
    // never binary-searches an order another comparator made.
    void SetComparator(const ComparatorRef& comparator, bool keepSorted) {
        const bool changed = comparator.get() != comparator_.get();
        comparator_ = comparator;
        keepSorted_ = keepSorted && comparator_;
        if (keepSorted_ && elements_.size() >= 2) {
            SortAll();
            return;
        }
        if (changed && elements_.size() >= 2)
            sorted_ = false;
    }

    void SortAll() {
        if (elements_.size() >= 2)
            std::sort(elements_.begin(), elements_.end(), Less());
        sorted_ = true;
    }

    // The index of the first element equal to key, or -1; a comparator must be set.
    int Find(const Value& key) const {
        const Comparator& cmp = *comparator_;
        if (sorted_) {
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

    // Keep-sorted mode is off during a bulk append; SetComparator restores it, sorting once.
    void SuspendKeepSorted() { keepSorted_ = false; }

    // The default comparator that Sort and Find lend an array without one orders as the
    // array's own default order, so lending and taking it back keeps the sorted flag.
    void LendComparator(const ComparatorRef& comparator) { comparator_ = comparator; }
    void TakeBackComparator() { comparator_ = nullptr; }

private:
    auto Less() const {
        const Comparator* cmp = comparator_.get();
        return [cmp](const Value& a, const Value& b) { return cmp->IsLess(a, b); };
    }

    std::vector<Value> elements_;
    ComparatorRef comparator_;
    bool sorted_ = true;
    bool keepSorted_ = false;
    Value defaultValue_{};
};

} // namespace Engine
} // namespace VorC
