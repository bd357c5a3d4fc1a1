// Reference count embedded in an object that is not itself a component; the last
// Release deletes the embedding object.
#pragma once
#include "CommonI/IRefCount.h"
#include "Port/Atomic.h"

namespace CommonI {

// Owner must have GetInterface(const Port::Quid&) for the identifiers it answers.
template <class Owner> class TRefCountHelper : public IRefCount {
public:
    explicit TRefCountHelper(Owner* owner) : owner_(owner) {}

    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == IRefCount::IID)
            return this;
        return owner_->GetInterface(iid);
    }
    CitI::Status AddReference() override {
        Port::SafeIncr(count_);
        return 1;
    }
    CitI::Status Release() override {
        if (Port::SafeDecr(count_) <= 0)
            delete owner_;
        return 1;
    }
    CitI::Status GetReferenceCount(int* count) override {
        *count = __atomic_load_n(&count_, __ATOMIC_RELAXED);
        return 1;
    }

private:
    Owner* owner_; // not owned here in the ordinary sense: the count decides its deletion
    int count_ = 1;
};

} // namespace CommonI
