// A host session: the engine library loaded by name through the registry, its engine
// manager, and the messages the engine issued, collected for display.
#pragma once
#include "Diagnostics.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/IFactory.h"

#include <string>
#include <vector>

namespace Vorpal {

using VorI::Engine::StringBase;
template <class T> using Ref = CommonI::RefCountPtr<T>;

class Session {
public:
    // verbose shows the engine's debug traces as they come.
    explicit Session(bool verbose);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False (with a message on standard error) when the engine library cannot be loaded.
    bool Start();
    const Ref<VorI::Engine::IFactory>& Factory() const { return factory_; }
    const Ref<VorI::Engine::IEngineManager>& Manager() const { return manager_; }

    // Opens netlist with its constraints files; null when the engine refused it.
    Ref<VorI::Engine::IEngine> Open(const std::string& netlist,
                                    const std::vector<std::string>& constraintsFiles);
    // Opens the netlist, constraints files and part a project file names.
    Ref<VorI::Engine::IEngine> OpenProject(const std::string& project);

    const std::vector<Diagnostic>& Diagnostics() const { return diagnostics_; }
    bool HasErrors() const;
    void Add(Diagnostic diagnostic) { diagnostics_.push_back(std::move(diagnostic)); }
    // Hands over the collected messages and forgets them.
    std::vector<Diagnostic> TakeDiagnostics();
    // Prints the collected messages to standard error and forgets them.
    void FlushDiagnostics();

private:
    Ref<VorI::Engine::IEngine> OpenArgument(const std::string& argument, const std::string& shown);
    void Receive(const Port_Message& message);

    bool verbose_;
    Port_MsgSink previousSink_;
    std::vector<Diagnostic> diagnostics_;
    Ref<VorI::Engine::IFactory> factory_;
    Ref<VorI::Engine::IEngineManager> manager_;
};

// Quotes a design-argument part so that a "|" inside a path does not split it.
std::string QuotePart(const std::string& part);

} // namespace Vorpal
