// The class factory and the library's one exported entry.
#include "library/CEngFactory.h"
#include "CitP/Factory.h"
#include "VorI/Engine/Identifiers.h"

namespace VorC {
namespace Engine {

CitI::IInterface* CEngFactory::GetInterface(const Port::Quid& iid) {
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == VorI::Engine::IFactory::IID)
        return static_cast<VorI::Engine::IFactory*>(this);
    if (iid == CitI::IFactory::IID)
        return static_cast<CitI::IFactory*>(this);
    // IInterface answers with the same pointer as the engine IFactory, so identity comparisons
    // made through either request agree.
    if (iid == CitI::IInterface::IID)
        return static_cast<VorI::Engine::IFactory*>(this);
    return nullptr;
}

CitI::IInterface* CEngFactory::CreateInstance(const Port::Quid& classId) {
    if (classId != VorI::Engine::CLSID_EngineLibrary)
        return nullptr;
    // The returned pointer is the factory itself, so the caller receives a reference of its own to
    // release.
    AddReference();
    return static_cast<VorI::Engine::IFactory*>(this);
}

} // namespace Engine
} // namespace VorC

extern "C" __attribute__((visibility("default"))) CitI::Status InstFactoryEntry() {
    auto* factory = new VorC::Engine::CEngFactory;
    CitP::Factory::RegisterFactory(VorI::Engine::CLSID_EngineLibrary,
                                   static_cast<CitI::IFactory*>(factory));
    // Drops the reference from construction, leaving the factory alive through the registry's.
    // Naming SRefCount picks its Release among the bases, and its status, always 1, becomes the
    // entry's result.
    return factory->SRefCount::Release();
}
