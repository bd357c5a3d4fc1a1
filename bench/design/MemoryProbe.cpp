// bench_memory PREFIX: opens PREFIX.json with PREFIX.ucf through the registry and prints, as
// one JSON object, the process's resident memory before, at its peak while open, just
// before and after CloseEngine, and after handing free heap back to the system; with the counts of
// nets and blocks that the per-object budget is stated in. A program of its own, so that nothing
// else has raised the peak.
#include "CitP/Factory.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/IEngineManager.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

// A field of /proc/self/status in kB, or -1.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stol(line.substr(length + 1));
    return -1;
}

int Count(const Ref<IStringArray>& names) {
    return names ? names->Size() : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_memory PREFIX\n");
        return 2;
    }
    const std::string prefix = argv[1];
    Port_MsgManData::SetSink([](const Port_Message&) {});
    CitP::Factory::LoadLibraryFactory(ENGINE_LIBRARY_NAME);
    Ref<IFactory> factory(CitP::Factory::CreateInstanceRef(CLSID_EngineLibrary));
    Ref<IEngineManager> manager = factory ? factory->GetEngineManager() : nullptr;
    if (!manager) {
        std::fprintf(stderr, "bench_memory: the engine library does not load\n");
        return 1;
    }
    const long before = StatusKb("VmRSS");
    auto engine = manager->OpenEngine((prefix + ".json|" + prefix + ".ucf").c_str());
    if (!engine) {
        std::fprintf(stderr, "bench_memory: %s does not open\n", prefix.c_str());
        return 1;
    }
    // Read before the counts below, whose arrays would raise the peak.
    const long peak = StatusKb("VmHWM");
    const long open = StatusKb("VmRSS");
    const int nets = Count(engine->GetNetNames("", "", ""));
    const int blocks = Count(engine->GetBlockNames("", "", ""));
    const long loaded = StatusKb("VmRSS");
    manager->CloseEngine(engine, false);
    engine = nullptr;
    const long closed = StatusKb("VmRSS");
    malloc_trim(0);
    const long trimmed = StatusKb("VmRSS");
    std::printf("{\"before_kb\": %ld, \"peak_kb\": %ld, \"open_kb\": %ld, \"loaded_kb\": %ld, "
                "\"closed_kb\": %ld, "
                "\"trimmed_kb\": %ld, \"nets\": %d, \"blocks\": %d, \"ucf_bytes\": %llu}\n",
                before, peak, open, loaded, closed, trimmed, nets, blocks,
                static_cast<unsigned long long>(std::filesystem::file_size(prefix + ".ucf")));
    return 0;
}
