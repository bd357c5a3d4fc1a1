/*
 * Keeps a component's listener list: AddListener records a listener once and tells it the sender,
 * SendEvent calls each listener in list order, RemoveListener detaches one and TearDown detaches
 * all. The sender handed to listeners is the owner's IEventSender2 view when there is an owner,
 * otherwise the helper itself. The delivering_ counter counts nested deliveries, so a removal
 * during delivery only nulls its entry, and the nulls are purged when the outermost delivery ends.
 */
#include "manager/CEventSenderHelper2.h"

#include <algorithm>

namespace VorC {
namespace Engine {

CEventSenderHelper2::CEventSenderHelper2(CitI::IInterface* owner) : owner_(owner) {}

CEventSenderHelper2::~CEventSenderHelper2() {
    TearDown();
}

void CEventSenderHelper2::TearDown() {
    if (tornDown_)
        return;
    tornDown_ = true;
    if (owner_) {
        // The owner is already being destroyed: one reference that is never dropped keeps
        // the temporary sender reference below from destroying it a second time.
        if (auto* counted =
                static_cast<CommonI::IRefCount*>(owner_->GetInterface(CommonI::IRefCount::IID)))
            counted->AddReference();
    }
    auto sender = SenderReference();
    for (auto* listener : listeners_)
        if (listener)
            listener->SenderDetached(sender);
    listeners_.clear();
}

// With an owner every query is forwarded, so the helper answers as its owner does; only an
// ownerless helper answers for itself.
CitI::IInterface* CEventSenderHelper2::GetInterface(const Port::Quid& iid) {
    if (owner_)
        return owner_->GetInterface(iid);
    if (iid == CommonI::IEventSender2::IID || iid == CitI::IInterface::IID)
        return this;
    return nullptr;
}

CommonI::RefCountPtr<CommonI::IEventSender2> CEventSenderHelper2::SenderReference() {
    CitI::IInterface* root = owner_ ? owner_->GetInterface(CitI::IInterface::IID) : this;
    auto* view = root ? static_cast<CommonI::IEventSender2*>(root->GetInterface(IEventSender2::IID))
                      : nullptr;
    return CommonI::RefCountPtr<CommonI::IEventSender2>(view);
}

// Returns 1 for a null or duplicate listener too; a duplicate gets no second SenderAttached.
CitI::Status CEventSenderHelper2::AddListener(CommonI::IEventListener2*& listener) {
    if (!listener)
        return 1;
    auto sender = SenderReference();
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
        listener->SenderAttached(sender);
    }
    return 1;
}

CitI::Status CEventSenderHelper2::RemoveListener(CommonI::IEventListener2*& listener) {
    if (!listener)
        return 1;
    CommonI::IEventListener2* removed = listener;
    auto sender = SenderReference();
    auto it = std::find(listeners_.begin(), listeners_.end(), removed);
    if (it != listeners_.end()) {
        // Erasing during delivery could remove the node SendEvent has already advanced to, so the
        // entry is nulled and left for Purge.
        if (delivering_ > 0)
            *it = nullptr;
        else
            listeners_.erase(it);
    }
    // Sent even when the listener was not in the list.
    removed->SenderDetached(sender);
    return 1;
}

CitI::Status CEventSenderHelper2::SendEvent(CommonI::RefCountPtr<CommonI::IEvent2>& event) {
    ++delivering_;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        // The iterator moves past the current entry before the handler runs, so a handler that
        // removes itself does not affect the loop.
        auto current = it++;
        if (*current)
            (*current)->HandleEvent(event);
    }
    // A SendEvent nested inside a handler only decrements; the outermost call purges.
    if (--delivering_ == 0)
        Purge();
    return 1;
}

void CEventSenderHelper2::Purge() {
    listeners_.remove(nullptr);
}

} // namespace Engine
} // namespace VorC
