// What several benchmark programs share: the engine factory reached through the registry with
// messages silenced, and the plain file write that saves are measured against.
#pragma once
#include "CitP/Factory.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace VorB {

// Benchmarks time the work, not the printing of warnings.
inline CommonI::RefCountPtr<VorI::Engine::IFactory> EngineFactory() {
    static CommonI::RefCountPtr<VorI::Engine::IFactory> factory = [] {
        Port_MsgManData::SetSink([](const Port_Message&) {});
        CitP::Factory::LoadLibraryFactory(VorI::Engine::ENGINE_LIBRARY_NAME);
        return CommonI::RefCountPtr<VorI::Engine::IFactory>(
            CitP::Factory::CreateInstanceRef(VorI::Engine::CLSID_EngineLibrary));
    }();
    return factory;
}

// Buffered write and flush to the system, synced when asked: what a save must at least do.
inline bool WritePlain(const std::string& path, const std::string& text, bool sync) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
              std::fflush(file) == 0 && (!sync || fsync(fileno(file)) == 0);
    return std::fclose(file) == 0 && ok;
}

} // namespace VorB
