// Objects attached to a component: helpers it keeps alive, extenders that widen its query.
#pragma once
#include "VorI/Engine/Types.h"

namespace VorI {
namespace Engine {

class IExtendable : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xECE346E2, 0x166EC249, 0x0E0DF9E3, 0x8DF32991};

    virtual Status SetExtender(const Port::Quid& iid, CitI::IInterface* extender) = 0;
    virtual Status SetHelper(const Port::Quid& iid, CitI::IInterface* helper) = 0;
    // Borrowed: no reference is added.
    virtual CitI::IInterface* GetHelper(const Port::Quid& iid) = 0;
};

// What an extender answers; it is told which component it extends (null: none).
class IExtender : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x88F74FE7, 0xA35F1373, 0xF7A4BA19, 0xAC7CC051};

    virtual Status AttachComposer(CitI::IInterface* composer) = 0;
};

} // namespace Engine
} // namespace VorI
