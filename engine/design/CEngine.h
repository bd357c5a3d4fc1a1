// The engine component: the engine, its count and its helper and extender slots. The model
// manipulator it keeps as helper points back at it without a reference; it is unbound
// before anything of the engine goes.
#pragma once
#include "design/SEngine.h"
#include "frame/SExtendable.h"
#include "frame/SRefCount.h"

namespace VorC {
namespace Engine {

class CEngine : public SEngine, public SRefCount, public SExtendable {
public:
    CEngine() : SExtendable(static_cast<VorI::Engine::IEngine*>(this)) {}
    ~CEngine() override;
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
};

} // namespace Engine
} // namespace VorC
