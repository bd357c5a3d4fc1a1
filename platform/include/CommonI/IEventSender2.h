// Senders deliver events to their listeners, synchronously, in order of addition.
#pragma once
#include "CommonI/IEvent2.h"

namespace CommonI {

class IEventSender2;

// Implemented by listeners outside the library; results are not used.
class IEventListener2 : public CitI::IInterface {
public:
    virtual CitI::Status HandleEvent(RefCountPtr<IEvent2>& event) = 0;
    virtual CitI::Status SenderAttached(RefCountPtr<IEventSender2>& sender) = 0;
    virtual CitI::Status SenderDetached(RefCountPtr<IEventSender2>& sender) = 0;
};

class IEventSender2 : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xA5F54C84, 0x4526DEAC, 0x56FB59FE, 0x8E65FD67};

    // The sender holds no reference on its listeners.
    virtual CitI::Status AddListener(IEventListener2*& listener) = 0;
    virtual CitI::Status RemoveListener(IEventListener2*& listener) = 0;
    virtual CitI::Status SendEvent(RefCountPtr<IEvent2>& event) = 0;
};

} // namespace CommonI
