// A minimal front end: loads the engine library by name through the registry, opens one
// design, prints its net count and the PERIOD of a clock, and shows every manager event.
#include "CitP/Factory.h"
#include "CommonI/IEventSender2.h"
#include "Cs/Cs_Kinds.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"

#include <cstdio>
#include <string>

namespace {

using VorI::Engine::StringBase;
template <class T> using Ref = CommonI::RefCountPtr<T>;

const char* EventName(const Port::Quid& id) {
    using namespace VorI::Engine;
    if (id == EVENT_EngineCreated)
        return "created";
    if (id == EVENT_EngineOpened)
        return "opened";
    if (id == EVENT_EngineSaved)
        return "saved";
    if (id == EVENT_EngineClosed)
        return "closed";
    return "unknown";
}

// Lives on main's stack: the manager's sender borrows it and holds no reference, so it
// must be removed before it goes.
class EventPrinter : public CommonI::IEventListener2 {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        return iid == CitI::IInterface::IID ? this : nullptr;
    }
    CitI::Status HandleEvent(Ref<CommonI::IEvent2>& event) override {
        Port::Quid id;
        event->GetEventID(id);
        Ref<CitI::IInterface> data;
        event->GetOptionalData(data);
        // An interface cast: null when the data is not the manager's event data.
        Ref<VorI::Engine::IEngManagerEventData> managerData(data);
        const std::string file = managerData ? managerData->GetFileName().str() : std::string();
        std::printf("event: engine %s: %s\n", EventName(id), file.c_str());
        return CitI::STATUS_OK;
    }
    CitI::Status SenderAttached(Ref<CommonI::IEventSender2>&) override { return CitI::STATUS_OK; }
    CitI::Status SenderDetached(Ref<CommonI::IEventSender2>&) override { return CitI::STATUS_OK; }
};

// A "|" inside a path would split the design argument; quotes keep it whole.
std::string QuotePart(const std::string& part) {
    if (part.find_first_of("|\"'") == std::string::npos)
        return part;
    const char quote = part.find('"') == std::string::npos ? '"' : '\'';
    return quote + part + quote;
}

int ShowDesign(VorI::Engine::IEngineManager& manager, const std::string& netlist,
               const std::string& constraints, const std::string& clock) {
    const std::string argument = QuotePart(netlist) + "|" + QuotePart(constraints);
    Ref<VorI::Engine::IEngine> engine = manager.OpenEngine(StringBase(argument.c_str()));
    if (!engine) {
        std::fprintf(stderr, "frontend: cannot open %s with %s\n", netlist.c_str(),
                     constraints.c_str());
        return 1;
    }
    Ref<VorI::Engine::IStringArray> nets = engine->GetNetNames("", "", "");
    std::printf("nets: %d\n", nets ? nets->Size() : 0);
    // Borrowed: the design's constraints engine owns every constraint.
    const Cs_Constraint* period = engine->GetGlobalPeriod(clock.c_str());
    if (period)
        std::printf("PERIOD of %s: %s\n", clock.c_str(), period->GetFormattedString("UCF").c_str());
    else
        std::printf("PERIOD of %s: none\n", clock.c_str());
    manager.CloseEngine(engine, false);
    return period ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s NETLIST UCF [CLOCK]\n", argv[0]);
        return 2;
    }
    const std::string clock = argc == 4 ? argv[3] : "clk";

    // The registry looks for libVorC_Engine.so beside libVorP_Port.so.
    if (!CitP::Factory::LoadLibraryFactory(VorI::Engine::ENGINE_LIBRARY_NAME)) {
        std::fprintf(stderr, "frontend: the engine library could not be loaded\n");
        return 1;
    }
    Ref<VorI::Engine::IFactory> factory(
        CitP::Factory::CreateInstanceRef(VorI::Engine::CLSID_EngineLibrary));
    Ref<VorI::Engine::IEngineManager> manager = factory ? factory->GetEngineManager() : nullptr;
    if (!manager) {
        std::fprintf(stderr, "frontend: the engine library has no engine manager\n");
        return 1;
    }

    EventPrinter printer;
    CommonI::IEventListener2* listener = &printer;
    // Borrowed view of the manager; no reference to release.
    auto* sender =
        static_cast<CommonI::IEventSender2*>(manager->GetInterface(CommonI::IEventSender2::IID));
    if (sender)
        sender->AddListener(listener);
    const int result = ShowDesign(*manager, argv[1], argv[2], clock);
    if (sender)
        sender->RemoveListener(listener);
    return result;
}
