/*
 * Getters fill their out-parameters and every call returns 1, except SetEventID given a null
 * identifier, which returns 0 and keeps the previous one. CEvent adds reference counting,
 * answering IRefCount with its SRefCount base, IEvent2 and IInterface with its SEvent base, and
 * null for anything else.
 */
#include "manager/SEvent.h"

namespace VorC {
namespace Engine {

CitI::Status SEvent::GetSender(InterfaceRef& sender) const {
    sender = sender_;
    return 1;
}

CitI::Status SEvent::SetSender(const InterfaceRef& sender) {
    sender_ = sender;
    return 1;
}

CitI::Status SEvent::GetEventID(Port::Quid& id) const {
    id = id_;
    return 1;
}

CitI::Status SEvent::SetEventID(const Port::Quid& id) {
    if (id.IsNull())
        return 0;
    id_ = id;
    return 1;
}

CitI::Status SEvent::GetOptionalData(InterfaceRef& data) const {
    data = data_;
    return 1;
}

CitI::Status SEvent::SetOptionalData(const InterfaceRef& data) {
    data_ = data;
    return 1;
}

CitI::IInterface* CEvent::GetInterface(const Port::Quid& iid) {
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == CommonI::IEvent2::IID || iid == CitI::IInterface::IID)
        return static_cast<SEvent*>(this);
    return nullptr;
}

} // namespace Engine
} // namespace VorC
