/*
 * Loads the engine library, creates its factory and engine manager, and turns engine messages into
 * a list of diagnostics for the life of the session. The constructor installs the message sink.
 * The destructor releases the manager and factory, then restores the previous sink. Open builds
 * one design argument, netlist|constraints with the files joined by semicolons, and hands it to
 * the manager. Start must succeed before any Open, because OpenArgument uses the manager without
 * checking it.
 */
#include "Session.h"

#include "CitP/Factory.h"
#include "VorI/Engine/Identifiers.h"

#include <unistd.h>

#include <cstdio>

namespace Vorpal {

namespace {
// Status messages show as notes, and any value outside the switch falls back to error.
const char* SeverityName(Port_Message::Severity s) {
    switch (s) {
    case Port_Message::Severity::Error:
        return "error";
    case Port_Message::Severity::Warning:
        return "warning";
    case Port_Message::Severity::Status:
        return "note";
    case Port_Message::Severity::Debug:
        return "debug";
    }
    return "error";
}

// Only trailing newlines and carriage returns are removed; inner line breaks stay.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}
} // namespace

Session::Session(bool verbose) : verbose_(verbose) {
    Port_MsgManData::SetDebugEnabled(verbose);
    previousSink_ = Port_MsgManData::SetSink([this](const Port_Message& m) { Receive(m); });
}

Session::~Session() {
    // Released while this session's sink is still installed, so messages issued during the release
    // still land here.
    manager_.reset();
    factory_.reset();
    Port_MsgManData::SetSink(previousSink_);
}

void Session::Receive(const Port_Message& message) {
    // Debug messages are never collected; they print at once, and only when verbose is set.
    if (message.severity == Port_Message::Severity::Debug) {
        if (verbose_)
            std::fprintf(stderr, "vorpal: debug: %s\n", Trimmed(message.text).c_str());
        return;
    }
    diagnostics_.push_back(
        DiagnosticFromEngine(SeverityName(message.severity), Trimmed(message.text)));
}

bool Session::Start() {
    CitP::Factory::LoadLibraryFactoryFor(VorI::Engine::ENGINE_LIBRARY_NAME,
                                         VorI::Engine::CLSID_EngineLibrary);
    factory_ = Ref<VorI::Engine::IFactory>(
        CitP::Factory::CreateInstanceRef(VorI::Engine::CLSID_EngineLibrary));
    if (factory_)
        manager_ = factory_->GetEngineManager();
    if (!factory_ || !manager_) {
        diagnostics_.push_back(HostError("the engine library libVorC_Engine could not be loaded"));
        FlushDiagnostics();
        return false;
    }
    return true;
}

std::string QuotePart(const std::string& part) {
    // A part without |, " or ' stays bare. Otherwise it is wrapped in double quotes, or in single
    // quotes when it already holds a double quote; for example, a|b.ucf becomes "a|b.ucf".
    if (part.find_first_of("|\"'") == std::string::npos)
        return part;
    const char quote = part.find('"') == std::string::npos ? '"' : '\'';
    return quote + part + quote;
}

Ref<VorI::Engine::IEngine> Session::Open(const std::string& netlist,
                                         const std::vector<std::string>& constraintsFiles) {
    std::string constraints;
    for (const auto& file : constraintsFiles)
        constraints += (constraints.empty() ? "" : ";") + file;
    return OpenArgument(QuotePart(netlist) + "|" + QuotePart(constraints), netlist);
}

Ref<VorI::Engine::IEngine> Session::OpenProject(const std::string& project) {
    // The project path fills both the first and the third part, with an empty constraints part
    // between them.
    return OpenArgument(QuotePart(project) + "||" + QuotePart(project), project);
}

Ref<VorI::Engine::IEngine> Session::OpenArgument(const std::string& argument,
                                                 const std::string& shown) {
    // Large designs take a while: say what is happening, on a terminal only.
    const bool progress = isatty(STDERR_FILENO) != 0;
    if (progress)
        std::fprintf(stderr, "vorpal: opening %s ...", shown.c_str());
    Port_MsgManData::debugStub("opening the design argument %s\n", argument.c_str());
    auto engine = manager_->OpenEngine(StringBase(argument.c_str()));
    Port_MsgManData::debugStub("the engine %s the design\n", engine ? "opened" : "refused");
    if (progress)
        std::fprintf(stderr, "\r\033[K");
    return engine;
}

bool Session::HasErrors() const {
    for (const auto& d : diagnostics_)
        if (d.severity == "error")
            return true;
    return false;
}

std::vector<Diagnostic> Session::TakeDiagnostics() {
    std::vector<Diagnostic> taken;
    taken.swap(diagnostics_);
    return taken;
}

void Session::FlushDiagnostics() {
    RunPrinter().Print(diagnostics_);
    diagnostics_.clear();
}

} // namespace Vorpal
