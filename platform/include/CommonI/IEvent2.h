// An event: who sent it, what it is, and the data it carries.
#pragma once
#include "CommonI/RefCountPtr.h"

namespace CommonI {

class IEvent2 : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x3622496E, 0x29FAF3B1, 0xA3BF1FDA, 0x96C86A11};

    virtual CitI::Status GetSender(RefCountPtr<CitI::IInterface>& sender) const = 0;
    virtual CitI::Status SetSender(const RefCountPtr<CitI::IInterface>& sender) = 0;
    virtual CitI::Status GetEventID(Port::Quid& id) const = 0;
    virtual CitI::Status SetEventID(const Port::Quid& id) = 0;
    virtual CitI::Status GetOptionalData(RefCountPtr<CitI::IInterface>& data) const = 0;
    virtual CitI::Status SetOptionalData(const RefCountPtr<CitI::IInterface>& data) = 0;
};

} // namespace CommonI
