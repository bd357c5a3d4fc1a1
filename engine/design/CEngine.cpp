#include "design/CEngine.h"
#include "VorI/Engine/IModelManipulator.h"

namespace VorC {
namespace Engine {

CEngine::~CEngine() {
    // A front end may still hold the manipulator: unbound, it answers null from now on.
    if (CitI::IInterface* helper = GetHelper(VorI::Engine::IModelManipulator::IID))
        if (auto* manipulator = static_cast<VorI::Engine::IModelManipulator*>(
                helper->GetInterface(VorI::Engine::IModelManipulator::IID)))
            manipulator->SetModel(nullptr);
    ReleaseSpeedController();
}

CitI::IInterface* CEngine::GetInterface(const Port::Quid& iid) {
    if (iid == VorI::Engine::IEngine::IID || iid == CitI::IInterface::IID)
        return static_cast<VorI::Engine::IEngine*>(this);
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == VorI::Engine::IExtendable::IID)
        return static_cast<VorI::Engine::IExtendable*>(this);
    if (CitI::IInterface* extender = GetExtender(iid))
        return extender;
    return nullptr;
}

} // namespace Engine
} // namespace VorC
