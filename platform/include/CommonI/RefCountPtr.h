// Counted pointer to a component. Holding one keeps the pointee alive; a null pointer,
// or a pointee that does not answer IRefCount, is held without counting.
#pragma once
#include "CommonI/IRefCount.h"

#include <type_traits>
#include <utility>

namespace CommonI {

namespace Details {
template <class T> CitI::IInterface* AsInterface(T* p) {
    return const_cast<CitI::IInterface*>(static_cast<const CitI::IInterface*>(p));
}
inline void AddRef(CitI::IInterface* p) {
    if (!p)
        return;
    if (auto* rc = static_cast<IRefCount*>(p->GetInterface(IRefCount::IID)))
        rc->AddReference();
}
inline void Release(CitI::IInterface* p) {
    if (!p)
        return;
    if (auto* rc = static_cast<IRefCount*>(p->GetInterface(IRefCount::IID)))
        rc->Release();
}
} // namespace Details

// Marks a pointer whose initial reference the RefCountPtr takes over.
struct AdoptRef {};

template <class T> class RefCountPtr {
    using Plain = std::remove_const_t<T>;

public:
    RefCountPtr() = default;
    RefCountPtr(std::nullptr_t) {}
    RefCountPtr(T* p) : p_(p) { Details::AddRef(Details::AsInterface(p_)); }
    // Takes over the reference a creating operation gave p; no reference is added.
    RefCountPtr(T* p, AdoptRef) : p_(p) {}
    RefCountPtr(const RefCountPtr& other) : RefCountPtr(other.p_) {}
    RefCountPtr(RefCountPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}

    // Conversion from another interface type: an interface cast, then counted.
    template <class U, class = std::enable_if_t<!std::is_same_v<U, T>>>
    RefCountPtr(const RefCountPtr<U>& other) : RefCountPtr(Cast(other.get())) {}

    ~RefCountPtr() { reset(); }

    RefCountPtr& operator=(const RefCountPtr& other) {
        T* old = p_;
        Details::AddRef(Details::AsInterface(other.p_));
        p_ = other.p_;
        Details::Release(Details::AsInterface(old));
        return *this;
    }
    RefCountPtr& operator=(RefCountPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(p_, std::exchange(other.p_, nullptr));
            Details::Release(Details::AsInterface(old));
        }
        return *this;
    }
    RefCountPtr& operator=(T* p) { return *this = RefCountPtr(p); }
    RefCountPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    static RefCountPtr Adopt(T* p) { return RefCountPtr(p, AdoptRef{}); }

    void reset() {
        T* old = std::exchange(p_, nullptr);
        Details::Release(Details::AsInterface(old));
    }
    // Gives up the reference without releasing it; the caller now owns it.
    T* detach() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator!() const { return p_ == nullptr; }

    template <class U> bool operator==(const RefCountPtr<U>& o) const { return Same(p_, o.get()); }
    template <class U> bool operator!=(const RefCountPtr<U>& o) const { return !(*this == o); }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }
    bool operator!=(std::nullptr_t) const { return p_ != nullptr; }

private:
    template <class U> static T* Cast(U* p) {
        if (!p)
            return nullptr;
        if constexpr (std::is_convertible_v<U*, T*>) {
            return p;
        } else {
            CitI::IInterface* view = Details::AsInterface(p)->GetInterface(Plain::IID);
            return static_cast<Plain*>(view);
        }
    }
    template <class U> static bool Same(T* a, U* b) {
        if (!a || !b)
            return static_cast<const void*>(a) == static_cast<const void*>(b);
        return Details::AsInterface(a)->GetInterface(CitI::IInterface::IID) ==
               Details::AsInterface(b)->GetInterface(CitI::IInterface::IID);
    }

    T* p_ = nullptr;
};

} // namespace CommonI
