// The listener list of a component that sends events, delivered synchronously in order of
// addition. The helper is embedded in its owner and borrows both the owner and the
// listeners: it holds no reference on either.
#pragma once
#include "CommonI/IEventSender2.h"

#include <list>

namespace VorC {
namespace Engine {

class CEventSenderHelper2 : public CommonI::IEventSender2 {
public:
    // owner: the embedding component's IInterface (for reference counting); may be null.
    explicit CEventSenderHelper2(CitI::IInterface* owner);
    // Tears down, unless the owner has done so already.
    ~CEventSenderHelper2() override;
    CEventSenderHelper2(const CEventSenderHelper2&) = delete;
    CEventSenderHelper2& operator=(const CEventSenderHelper2&) = delete;

    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    CitI::Status AddListener(CommonI::IEventListener2*& listener) override;
    CitI::Status RemoveListener(CommonI::IEventListener2*& listener) override;
    CitI::Status SendEvent(CommonI::RefCountPtr<CommonI::IEvent2>& event) override;

    // Tells every listener, in order, that the sender is detached, handing it the sender it
    // was attached to, and empties the list. Only for an owner that is being destroyed (it
    // raises the owner's count for good); the owner calls it while it still answers for the
    // helper, before tearing anything else down. Later calls do nothing.
    void TearDown();

private:
    CommonI::RefCountPtr<CommonI::IEventSender2> SenderReference();
    void Purge();

    CitI::IInterface* owner_;
    // Entries removed while an event is being delivered become null until delivery ends,
    // so that a listener may remove itself or others safely.
    std::list<CommonI::IEventListener2*> listeners_;
    int delivering_ = 0;
    bool tornDown_ = false;
};

} // namespace Engine
} // namespace VorC
