// Binding an engine to its netlist and constraints engines when it is created, opened,
// saved and closed.
#include "CitP/Factory.h"
#include "EceI/IExpandedConstraintsEngine.h"
#include "EneI/IExpandedNetlistEngine.h"
#include "EneI/IExpandedNetlistEngineFactory.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/IExtendable.h"
#include "VorI/Engine/IFactory.h"
#include "frame/OwnFactory.h"
#include "manager/CEngineManager.h"

namespace VorC {
namespace Engine {

using namespace VorI::Engine;

namespace {

// Issues text as an error through the message manager, reporting the given number as the line;
// passing text through "%s" keeps any percent sign in it from being read as a conversion.
void IssueError(int line, const char* text) {
    Port_MsgManData::createObject("VorpalC", "../s/CEngineManager", line, "$Revision: 1.15 $")
        .issueError("%s", text);
}

// Registers the netlist library's factory class, then asks the registry for an instance of it;
// callers treat a null result as failure.
CommonI::RefCountPtr<EneI::IExpandedNetlistEngineFactory> GetNetlistEngineFactory() {
    CitP::Factory::LoadLibraryFactoryFor(EneI::NETLIST_LIBRARY_NAME,
                                         EneI::CLSID_ExpandedNetlistEngineFactory);
    return CommonI::RefCountPtr<EneI::IExpandedNetlistEngineFactory>(
        CitP::Factory::CreateInstanceRef(EneI::CLSID_ExpandedNetlistEngineFactory));
}

// The constraints engine is not created separately but looked up as another interface of the
// netlist engine; when it is absent, false is returned and the engine's constraints engine is left
// as it was.
bool AttachConstraintsEngine(const CEngineManager::EngineRef& engine,
                             const CommonI::RefCountPtr<CitI::IInterface>& ene) {
    CitI::IInterface* ece = ene->GetInterface(EceI::IExpandedConstraintsEngine::IID);
    if (!ece)
        return false;
    engine->SetExpandedConstraintsEngine(CommonI::RefCountPtr<CitI::IInterface>(ece));
    return true;
}

} // namespace

// Builds an engine and a model manipulator from the own factory and links them both ways: the
// engine's IExtendable gets the manipulator as helper, the manipulator gets the engine as its
// model. Null with no factory or no engine; a missing manipulator or IExtendable only skips its
// link.
CEngineManager::EngineRef CEngineManager::CreateEmptyEngine() {
    auto factory = GetOwnFactory();
    if (!factory)
        return nullptr;
    EngineRef engine = factory->CreateEngine();
    auto manipulator = factory->CreateModelManipulator();
    if (!engine)
        return engine;
    if (auto* extendable = static_cast<IExtendable*>(engine->GetInterface(IExtendable::IID)))
        extendable->SetHelper(IModelManipulator::IID, manipulator.get());
    if (manipulator)
        manipulator->SetModel(InterfaceRef(engine));
    return engine;
}

// Gives a new engine a netlist engine made from three empty names, plus the constraints engine it
// exposes. If the constraints step fails, false is returned with the netlist engine already set.
bool CEngineManager::InitializeNewEngine(const EngineRef& engine) {
    auto eneFactory = GetNetlistEngineFactory();
    if (!eneFactory) {
        IssueError(419, "Unable to load translated netlist file\n");
        return false;
    }
    InterfaceRef ene = eneFactory->CreateNetlistEngine(StringBase(), StringBase(), StringBase());
    if (!ene) {
        IssueError(429, "Unable to load translated netlist file\n");
        return false;
    }
    engine->SetExpandedNetlistEngine(ene);
    if (!AttachConstraintsEngine(engine, ene)) {
        IssueError(437, "Unable to load user constraints file\n");
        return false;
    }
    return true;
}

// A non-empty part3 is a project file and the other parts are then unused; failures after the
// factory is found are reported only as debug messages.
bool CEngineManager::ReadFileToEngine(const EngineRef& engine, const StringBase& part1,
                                      const StringBase& part2, const StringBase& part3) {
    auto eneFactory = GetNetlistEngineFactory();
    if (!eneFactory) {
        IssueError(455, "Cannot create ENE Factory Component\n");
        return false;
    }
    InterfaceRef ene;
    // For example, parts "a.json", "a.ucf", "" give CreateNetlistEngine("a.ucf", "a.json", ""):
    // part2 goes first.
    if (part3.IsEmpty()) {
        ene = eneFactory->CreateNetlistEngine(part2, part1, part3);
    } else {
        Port_MsgManData::debugStub("Helm File: %s\n", part3.c_str());
        ene = eneFactory->CreateNetlistEngineFromProject(part3);
    }
    if (!ene) {
        Port_MsgManData::debugStub("Cannot create ENE component\n");
        return false;
    }
    // Set before the constraints lookup, so the engine keeps it even when false is returned below.
    engine->SetExpandedNetlistEngine(ene);
    if (!AttachConstraintsEngine(engine, ene)) {
        Port_MsgManData::debugStub("Cannot create ECE component\n");
        return false;
    }
    return true;
}

// Saves only the constraints, to the file the constraints engine already uses.
bool CEngineManager::SaveEngineToFile(const EngineRef& engine, const StringBase& name) {
    return WriteConstraints(engine, name, StringBase());
}

// name appears only in the error message. A null engine gives false with no message; the modified
// flag is cleared only after a successful write, so a failed save leaves the engine marked
// modified.
bool CEngineManager::WriteConstraints(const EngineRef& engine, const StringBase& name,
                                      const StringBase& newConstraintsFile) {
    if (!engine)
        return false;
    CommonI::RefCountPtr<EceI::IExpandedConstraintsEngine> ece(
        engine->GetExpandedConstraintsEngine());
    if (!ece) {
        Port_MsgManData::createObject("VorpalC", __FILE__, __LINE__, "$Revision: 1.15 $")
            .issueError("Cannot save '%s': the design has no constraints engine\n", name.c_str());
        return false;
    }
    // The constraints engine reports the file and the system's reason when it cannot write.
    const bool written = newConstraintsFile.IsEmpty() ? ece->SaveConstraints()
                                                      : ece->SaveConstraintsAs(newConstraintsFile);
    if (!written)
        return false;
    engine->SetModifiedFlag(false);
    return true;
}

// engine must not be null: it is dereferenced unchecked. The constraints engine is cleared before
// the netlist engine unloads its design; ece is only used to test whether one is set.
void CEngineManager::DetachOnClose(const EngineRef& engine) {
    CommonI::RefCountPtr<EceI::IExpandedConstraintsEngine> ece(
        engine->GetExpandedConstraintsEngine());
    if (ece)
        engine->SetExpandedConstraintsEngine(nullptr);
    CommonI::RefCountPtr<EneI::IExpandedNetlistEngine> ene(engine->GetExpandedNetlistEngine());
    if (ene)
        ene->UnloadDesign();
}

} // namespace Engine
} // namespace VorC
