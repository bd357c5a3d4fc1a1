// Text commands on the live engine manager. Each input line is one command. The manager works
// in a folder of its own holding a few designs; inputs naming anything outside it (a "/" or
// "..") are skipped, so no command reaches other files. No command edits constraints, so the
// designs' files must stay byte for byte as they were, and the manager's registry must stay
// consistent after every command.
#include "FuzzChecks.h"

#include "CitP/Factory.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/ICmdExecutor.h"
#include "VorI/Engine/IEngineManager.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace VorF {
namespace {

namespace fs = std::filesystem;
using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

constexpr std::size_t kMaxCommands = 16;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SourceDir() {
    const char* root = std::getenv("VORPAL_TEST_DATA");
    return root ? root : VORPAL_FUZZ_SOURCE_DIR;
}

char folderToRemove[64];

void RemoveFolder() {
    std::error_code ignored;
    fs::remove_all(folderToRemove, ignored);
}

// The manager and the folder it works in, made once per process and never destroyed: the
// engine library's own state may be gone when static objects are.
class Sandbox {
public:
    Sandbox() {
        const std::string examples = SourceDir() + "/examples/";
        files_ = {
            {"demo.json", ReadFile(examples + "demo/demo.json")},
            {"demo.ucf", ReadFile(examples + "demo/demo.ucf")},
            {"counter.json", ReadFile(examples + "counter/counter.json")},
            {"counter.ucf", ReadFile(examples + "counter/counter.ucf")},
            {"demo.vpr", "netlist = demo.json\nconstraints = demo.ucf\npart = aurelia-cg196-2\n"},
            {"broken.json", "{\"modules\": ["},
            {"broken.ucf", "NET \"clk LOC = P1;\n"},
        };
        char pattern[] = "/tmp/vorpal-fuzz-execute-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0)
            std::abort();
        folder_ = pattern;
        std::snprintf(folderToRemove, sizeof folderToRemove, "%s", pattern);
        std::atexit(RemoveFolder);
        Restore();
        Port_MsgManData::SetSink([](const Port_Message&) {});
        CitP::Factory::LoadLibraryFactory(ENGINE_LIBRARY_NAME);
        Ref<IFactory> factory(CitP::Factory::CreateInstanceRef(CLSID_EngineLibrary));
        if (factory)
            manager_ = factory->GetEngineManager();
        if (!manager_)
            std::abort();
        executor_ = static_cast<ICmdExecutor*>(manager_->GetInterface(ICmdExecutor::IID));
    }
    IEngineManager& Manager() { return *manager_; }
    ICmdExecutor& Executor() { return *executor_; }

    // The first design file a command changed, or "".
    std::string Changed() const {
        for (const auto& [name, text] : files_)
            if (ReadFile(folder_ / name) != text)
                return name;
        return {};
    }

    // Back to the designs alone, whatever the commands wrote.
    void Restore() const {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder_, ignored))
            if (files_.count(entry.path().filename().string()) == 0)
                fs::remove_all(entry.path(), ignored);
        for (const auto& [name, text] : files_)
            if (ReadFile(folder_ / name) != text)
                std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc) << text;
    }

private:
    fs::path folder_;
    std::map<std::string, std::string> files_;
    Ref<IEngineManager> manager_;
    ICmdExecutor* executor_ = nullptr;
};

Sandbox& TheSandbox() {
    static Sandbox* sandbox = new Sandbox;
    return *sandbox;
}

CitI::IInterface* Identity(CitI::IInterface* p) {
    return p ? p->GetInterface(CitI::IInterface::IID) : nullptr;
}

// Every engine under a name is found by it; the active engine is one of the open ones.
std::string CheckRegistry(IEngineManager& manager) {
    const int count = manager.GetEngineCount();
    bool activeIsOpen = false;
    CitI::IInterface* active = Identity(manager.GetActiveEngine().get());
    for (int i = 0; i < count; ++i) {
        Ref<IEngine> engine = manager.GetEngine(i);
        if (!engine)
            return "engine " + std::to_string(i) + " of " + std::to_string(count) + " is null";
        activeIsOpen = activeIsOpen || Identity(engine.get()) == active;
        const Port::String name = manager.GetFileName(Ref<const IEngine>(engine.get()));
        if (!name.IsEmpty() && Identity(manager.GetEngine(name).get()) != Identity(engine.get()))
            return "engine " + std::to_string(i) + " is not found by its name \"" + name.str() +
                   "\"";
    }
    if (count > 0 && !activeIsOpen)
        return "the active engine is not one of the open engines";
    if (count == 0 && active)
        return "an active engine while none is open";
    return {};
}

std::vector<std::string> Commands(std::string_view input) {
    std::vector<std::string> commands;
    std::size_t start = 0;
    while (start <= input.size() && commands.size() < kMaxCommands) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        commands.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return commands;
}

} // namespace

std::string CheckExecute(std::string_view input) {
    if (input.find('/') != std::string_view::npos || input.find("..") != std::string_view::npos)
        return {};
    Sandbox& sandbox = TheSandbox();
    std::string broken;
    for (const std::string& command : Commands(input)) {
        sandbox.Executor().Execute(Port::String(command));
        broken = CheckRegistry(sandbox.Manager());
        if (!broken.empty()) {
            broken = "after \"" + command + "\": " + broken;
            break;
        }
    }
    sandbox.Manager().CloseAllEngines(false);
    if (broken.empty() && sandbox.Manager().GetEngineCount() != 0)
        broken = "engines stay open after closing all";
    if (broken.empty())
        broken = CheckRegistry(sandbox.Manager());
    if (const std::string changed = sandbox.Changed(); broken.empty() && !changed.empty())
        broken = "commands without edits changed " + changed;
    sandbox.Restore();
    return broken;
}

} // namespace VorF
