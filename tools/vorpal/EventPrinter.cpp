/*
 * Prints each engine-manager event as one line of the form "event: engine NAME: FILE from SOURCE".
 * It flushes after every line so each one appears at once, even when standard output is a pipe.
 */
#include "EventPrinter.h"

#include "VorI/Engine/IEngManagerEventData.h"
#include "VorI/Engine/Identifiers.h"

#include <cstdio>

namespace Vorpal {

CitI::IInterface* EventPrinter::GetInterface(const Port::Quid& iid) {
    // Only the base interface is answered; any other query gets null.
    return iid == CitI::IInterface::IID ? this : nullptr;
}

std::string EventPrinter::EventName(const Port::Quid& id) {
    using namespace VorI::Engine;
    if (id == EVENT_EngineCreated)
        return "created";
    if (id == EVENT_EngineOpened)
        return "opened";
    if (id == EVENT_EngineSaved)
        return "saved";
    if (id == EVENT_EngineClosed)
        return "closed";
    // An identifier the program does not know is printed in its own textual form.
    return id.ToString();
}

CitI::Status EventPrinter::HandleEvent(CommonI::RefCountPtr<CommonI::IEvent2>& event) {
    // A null event prints nothing.
    if (!event)
        return 1;
    Port::Quid id;
    event->GetEventID(id);
    CommonI::RefCountPtr<CitI::IInterface> data;
    event->GetOptionalData(data);
    // File and source are filled only when the optional data converts to the manager's event data.
    // Otherwise the line ends right after the colon.
    CommonI::RefCountPtr<VorI::Engine::IEngManagerEventData> managerData(data);
    const std::string file = managerData ? managerData->GetFileName().str() : std::string();
    const std::string source = managerData ? managerData->GetCmdSource().str() : std::string();
    // " from " is written only when a source is known.
    std::printf("event: engine %s: %s%s%s\n", EventName(id).c_str(), file.c_str(),
                source.empty() ? "" : " from ", source.c_str());
    std::fflush(stdout);
    return 1;
}

} // namespace Vorpal
