// vorpal: the command-line host. It reaches the engine only as a front end would: by loading
// libVorC_Engine through the registry and calling its public interfaces.
#include "CitP/Factory.h"
#include "PM/Families.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"

#include <cstdio>
#include <cstring>

namespace {

CommonI::RefCountPtr<VorI::Engine::IFactory> LoadEngineFactory() {
    if (!CitP::Factory::LoadLibraryFactory(VorI::Engine::ENGINE_LIBRARY_NAME))
        return nullptr;
    return CommonI::RefCountPtr<VorI::Engine::IFactory>(
        CitP::Factory::CreateInstanceRef(VorI::Engine::CLSID_EngineLibrary));
}

int Demo() {
    auto factory = LoadEngineFactory();
    if (!factory) {
        std::fprintf(stderr, "vorpal: error: the engine library could not be loaded\n");
        return 1;
    }
    std::printf("engine factory is live\n");
    std::printf("supported device families:");
    for (const auto& family : PM::kFamilies)
        if (factory->IsFamilySupported(family.name))
            std::printf(" %s", family.name);
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vorpal 0.1.0\n");
        return 0;
    }
    if (argc < 2 || std::strcmp(argv[1], "demo") == 0)
        return Demo();
    std::fprintf(stderr, "vorpal: error: unknown command '%s'\n", argv[1]);
    return 2;
}
