// The own factory goes through the registry like any front end, so every use reaches the
// one factory object the registry holds.
#include "frame/OwnFactory.h"
#include "CitP/Factory.h"
#include "VorI/Engine/Identifiers.h"

namespace VorC {
namespace Engine {

CommonI::RefCountPtr<VorI::Engine::IFactory> GetOwnFactory() {
    CitP::Factory::LoadLibraryFactory(VorI::Engine::ENGINE_LIBRARY_NAME);
    CommonI::RefCountPtr<CitI::IInterface> instance =
        CitP::Factory::CreateInstanceRef(VorI::Engine::CLSID_EngineLibrary);
    return CommonI::RefCountPtr<VorI::Engine::IFactory>(instance);
}

} // namespace Engine
} // namespace VorC
