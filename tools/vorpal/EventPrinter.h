// A listener that shows each engine-manager event as one line on standard output.
#pragma once
#include "CommonI/IEventSender2.h"

#include <string>

namespace Vorpal {

// Lives on the host's stack; the manager's sender borrows it and holds no reference.
class EventPrinter : public CommonI::IEventListener2 {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    CitI::Status HandleEvent(CommonI::RefCountPtr<CommonI::IEvent2>& event) override;
    CitI::Status SenderAttached(CommonI::RefCountPtr<CommonI::IEventSender2>&) override {
        return 1;
    }
    CitI::Status SenderDetached(CommonI::RefCountPtr<CommonI::IEventSender2>&) override {
        return 1;
    }

    // The text printed for an event identifier: "created", "opened", "saved", "closed".
    static std::string EventName(const Port::Quid& id);
};

} // namespace Vorpal
