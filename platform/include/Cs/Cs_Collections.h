// The constraints engine's answers: shared sequences of borrowed constraint pointers, and
// how a constraint resolves (global, or onto another constraint).
#pragma once
#include "Cs/Cs_Constraint.h"

#include <deque>
#include <memory>

// A counted handle to a sequence; copies share it. The pointers stay owned by the engine.
template <class T> class Cs_SharedContainerT {
public:
    Cs_SharedContainerT() : items_(std::make_shared<std::deque<T>>()) {}
    std::deque<T>& Items() { return *items_; }
    const std::deque<T>& Items() const { return *items_; }
    typename std::deque<T>::const_iterator begin() const { return items_->begin(); }
    typename std::deque<T>::const_iterator end() const { return items_->end(); }
    std::size_t size() const { return items_->size(); }

private:
    std::shared_ptr<std::deque<T>> items_;
};

using Cs_ConstraintCollection = Cs_SharedContainerT<Cs_Constraint*>;

struct Cs_ResolutionTypes {
    // GLOBAL: no target object (a global OFFSET); CONSTRAINT: the target names another
    // constraint (a group OFFSET).
    enum : unsigned { GLOBAL = 1, OBJECT = 2, CONSTRAINT = 4 };
};

class Cs_ResolutionHelper {
public:
    static bool ResolvesTo(const Cs_Constraint* constraint, unsigned kinds);
};
