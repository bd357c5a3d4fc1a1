// A command executor that does nothing: what the factory hands out on request.
#pragma once
#include "VorI/Engine/ICmdExecutor.h"
#include "frame/SRefCount.h"

namespace VorC {
namespace Engine {

// Every method reports failure or nothing: SetCmdSource returns status 0, GetCmdSource an empty
// string and both Execute overloads false.
class SCmdExecutor : public VorI::Engine::ICmdExecutor {
public:
    CitI::Status SetCmdSource(const VorI::Engine::StringBase&) override { return 0; }
    VorI::Engine::StringBase GetCmdSource() const override { return {}; }
    bool Execute(const CommonI::RefCountPtr<const VorI::Engine::IStringArray>&) override {
        return false;
    }
    bool Execute(const VorI::Engine::StringBase&) override { return false; }
};

class CCmdExecutor : public SCmdExecutor, public SRefCount {
public:
    // The two bases sit at different addresses in the object, so each interface is answered by
    // casting to the base that provides it.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == CommonI::IRefCount::IID)
            return static_cast<SRefCount*>(this);
        if (iid == VorI::Engine::ICmdExecutor::IID || iid == CitI::IInterface::IID)
            return static_cast<SCmdExecutor*>(this);
        return nullptr;
    }
};

} // namespace Engine
} // namespace VorC
