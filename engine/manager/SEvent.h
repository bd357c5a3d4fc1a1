// An event: its sender, its identifier and the data it carries, each held by reference.
#pragma once
#include "CommonI/IEvent2.h"
#include "frame/SRefCount.h"

namespace VorC {
namespace Engine {

class SEvent : public CommonI::IEvent2 {
public:
    using InterfaceRef = CommonI::RefCountPtr<CitI::IInterface>;

    CitI::Status GetSender(InterfaceRef& sender) const override;
    CitI::Status SetSender(const InterfaceRef& sender) override;
    CitI::Status GetEventID(Port::Quid& id) const override;
    // An all-zero identifier is refused (0) and the old one kept.
    CitI::Status SetEventID(const Port::Quid& id) override;
    CitI::Status GetOptionalData(InterfaceRef& data) const override;
    CitI::Status SetOptionalData(const InterfaceRef& data) override;

private:
    InterfaceRef sender_;
    InterfaceRef data_;
    Port::Quid id_;
};

class CEvent : public SEvent, public SRefCount {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
};

} // namespace Engine
} // namespace VorC
