// The engine manager's registry of engines, the active engine, events and text commands.
#include "manager/CEngineManager.h"
#include "VorC/Engine/SThreadSafe.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"
#include "frame/OwnFactory.h"
#include "manager/DesignArgument.h"

namespace VorC {
namespace Engine {

using namespace VorI::Engine;
using EngineRef = CEngineManager::EngineRef;

CEngineManager::CEngineManager() {
    // The sender lives in an optional so that the destructor can tear it down and end it before
    // any engine is released.
    sender_.emplace(static_cast<SRefCount*>(this));
}

CEngineManager::~CEngineManager() {
    // Listeners hear of the detach first, while the manager still answers for its sender;
    // engines are released, never closed or saved.
    sender_->TearDown();
    sender_.reset();
    fileNames_.clear();
    // Popping from the back releases engines in the reverse of their opening order; the active
    // engine's last reference may be the one dropped after the loop.
    while (!engines_.empty())
        engines_.pop_back();
    activeEngine_.reset();
}

CitI::IInterface* CEngineManager::GetInterface(const Port::Quid& iid) {
    // IInterface and IEngineManager share one pointer, which is what Identity compares; the
    // sender's interface is null once the destructor has reset it.
    if (iid == CitI::IInterface::IID || iid == IEngineManager::IID)
        return static_cast<IEngineManager*>(this);
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == CommonI::IEventSender2::IID)
        return sender_ ? static_cast<CommonI::IEventSender2*>(&*sender_) : nullptr;
    if (iid == ICmdExecutor::IID)
        return static_cast<ICmdExecutor*>(this);
    return nullptr;
}

CitI::IInterface* CEngineManager::Identity(CitI::IInterface* p) {
    // Two references to one engine through different interfaces are compared by the IInterface
    // pointer each gives back; null stays null.
    return p ? p->GetInterface(CitI::IInterface::IID) : nullptr;
}

void CEngineManager::SendManagerEvent(const Port::Quid& eventId, const StringBase& fileName,
                                      const EngineRef& engine) {
    auto factory = GetOwnFactory();
    // Listeners receive the file name, the engine and the current command source; the event is
    // skipped without error when the factory, the sender, the data or the event is missing.
    if (!factory || !sender_)
        return;
    auto data = factory->CreateEngMgrEventData();
    if (!data)
        return;
    data->SetFileName(fileName);
    data->SetEngine(engine);
    data->SetCmdSource(GetCmdSource());
    auto event = factory->CreateEvent(InterfaceRef(data), eventId);
    if (event)
        sender_->SendEvent(event);
}

EngineRef CEngineManager::OpenEngine(const StringBase& designArgument) {
    const DesignArgument parts = DesignArgument::Split(designArgument);
    // An engine already registered under the split file name is returned as it is: no second read,
    // no change of active engine and no event.
    if (EngineRef existing = GetEngine(parts.fileName))
        return existing;
    EngineRef engine = CreateEmptyEngine();
    if (!engine || !ReadFileToEngine(engine, parts.fileName, parts.second, parts.projectFile))
        return nullptr;
    // The engine is made active and entered in both the list and the map before the event, so
    // listeners already find it through the manager.
    SetActiveEngine(engine);
    engines_.emplace_back(engine);
    // The key is the exact text, so names differing only in case get separate entries.
    fileNames_[parts.fileName.str()] = InterfaceRef(engine);
    SendManagerEvent(EVENT_EngineOpened, parts.fileName, engine);
    return engine;
}

EngineRef CEngineManager::NewEngine(const StringBase& designArgument) {
    EngineRef engine = CreateEmptyEngine();
    // Initialisation comes before the name is split, and a failure registers nothing.
    if (!engine || !InitializeNewEngine(engine))
        return nullptr;
    const DesignArgument parts = DesignArgument::Split(designArgument);
    SetActiveEngine(engine);
    engines_.emplace_back(engine);
    fileNames_[parts.fileName.str()] = InterfaceRef(engine);
    SendManagerEvent(EVENT_EngineCreated, parts.fileName, engine);
    return engine;
}

CitI::Status CEngineManager::SaveEngine(const InterfaceRef& engineInterface) {
    EngineRef engine(engineInterface);
    if (!engine)
        return 0;
    // An engine missing from the map saves under the empty name that GetFileName gives it.
    const StringBase name = GetFileName(engine);
    if (!SaveEngineToFile(engine, name))
        return 0;
    SendManagerEvent(EVENT_EngineSaved, name, engine);
    return 1;
}

CitI::Status CEngineManager::SaveEngineAs(const InterfaceRef& engineInterface,
                                          const StringBase& designArgument) {
    EngineRef engine(engineInterface);
    if (!engine)
        return 0;
    const DesignArgument parts = DesignArgument::Split(designArgument);
    // Nothing in the map changes when writing fails.
    if (!WriteConstraints(engine, parts.fileName, parts.second))
        return 0;
    const StringBase oldName = GetFileName(engine);
    auto old = fileNames_.find(oldName.str());
    // The old name goes only if it still maps to this engine; the engine keeps its place in the
    // list.
    if (old != fileNames_.end() && Identity(old->second.get()) == Identity(engine.get()))
        fileNames_.erase(old);
    fileNames_[parts.fileName.str()] = InterfaceRef(engine);
    SendManagerEvent(EVENT_EngineSaved, parts.fileName, engine);
    return 1;
}

CitI::Status CEngineManager::CloseEngine(const EngineRef& engine, bool saveIfModified) {
    if (!engine)
        return 0;
    const StringBase name = GetFileName(engine);
    // A failed save keeps the design open, so edits are never lost by closing.
    if (engine->IsModified() && saveIfModified && SaveEngine(InterfaceRef(engine)) != 1)
        return 0;
    DetachOnClose(engine);
    SendManagerEvent(EVENT_EngineClosed, name, engine);
    CitI::IInterface* identity = Identity(engine.get());
    // Only this engine's own entry goes: an unregistered engine has the empty name, which
    // another engine may be registered under.
    auto entry = fileNames_.find(name.str());
    if (entry != fileNames_.end() && Identity(entry->second.get()) == identity)
        fileNames_.erase(entry);
    RemoveFromList(identity);
    if (Identity(activeEngine_.get()) == identity)
        activeEngine_ = engines_.empty() ? InterfaceRef() : engines_.front();
    return 1;
}

void CEngineManager::RemoveFromList(CitI::IInterface* identity) {
    // Only the first match is removed; each opened or new engine enters the list once.
    for (auto it = engines_.begin(); it != engines_.end(); ++it) {
        if (Identity(it->get()) == identity) {
            engines_.erase(it);
            return;
        }
    }
}

CitI::Status CEngineManager::CloseAllEngines(bool saveIfModified) {
    // A design whose save fails stays open in its place and the walk goes on with the
    // earlier ones; the caller learns that not everything was closed.
    CitI::Status status = 1;
    for (std::size_t i = engines_.size(); i > 0; --i) {
        // Skips positions beyond the end if a close shrank the list by more than one. With three
        // engines that all close, i runs 3, 2, 1 and each close removes the last entry.
        if (i > engines_.size())
            continue;
        EngineRef engine(engines_[i - 1]);
        if (CloseEngine(engine, saveIfModified) != 1)
            status = 0;
    }
    return status;
}

EngineRef CEngineManager::GetEngine(int index) {
    if (index < 0 || index >= GetEngineCount())
        return nullptr;
    return EngineRef(engines_[static_cast<std::size_t>(index)]);
}

EngineRef CEngineManager::GetEngine(const StringBase& fileName) {
    auto it = fileNames_.find(fileName.str());
    return it == fileNames_.end() ? EngineRef() : EngineRef(it->second);
}

int CEngineManager::GetEngineCount() {
    return static_cast<int>(engines_.size());
}

EngineRef CEngineManager::GetActiveEngine() {
    return EngineRef(activeEngine_);
}

// Any engine is accepted, registered or not; null leaves no active engine.
CitI::Status CEngineManager::SetActiveEngine(const EngineRef& engine) {
    activeEngine_ = InterfaceRef(engine);
    return 1;
}

StringBase CEngineManager::GetFileName(const CommonI::RefCountPtr<const IEngine>& engine) {
    if (!engine)
        return StringBase();
    CitI::IInterface* identity = Identity(const_cast<IEngine*>(engine.get()));
    // A linear scan comparing identities: the first key in byte order whose entry is this engine
    // wins, and an unregistered engine gets the empty name.
    for (const auto& entry : fileNames_)
        if (Identity(entry.second.get()) == identity)
            return StringBase(entry.first);
    return StringBase();
}

CitI::Status CEngineManager::SetCmdSource(const StringBase& source) {
    // The stored copy shares no storage with source and is made under the copy mutex.
    SThreadSafe::CopyString(source, cmdSource_);
    return 1;
}

StringBase CEngineManager::GetCmdSource() const {
    return SThreadSafe::CopyString(cmdSource_);
}

bool CEngineManager::Execute(const StringBase& commandLine) {
    auto factory = GetOwnFactory();
    if (!factory)
        return false;
    auto words = factory->CreateStringArray();
    if (!words)
        return false;
    // Fields are split on '^', so open_file^X becomes the fields open_file and X.
    words->AddSplitStringContents(commandLine, "^", false);
    return Execute(CommonI::RefCountPtr<const IStringArray>(words));
}

bool CEngineManager::Execute(const CommonI::RefCountPtr<const IStringArray>& fields) {
    if (!fields || fields->Size() <= 0)
        return false;
    const StringBase command = fields->Get(0);
    const StringBase argument = fields->Size() > 1 ? fields->Get(1) : StringBase();
    const DesignArgument parts =
        argument.IsEmpty() ? DesignArgument() : DesignArgument::Split(argument);
    const bool named = !parts.fileName.IsEmpty();
    // Command words match regardless of case; new_file gets only the split file name, while
    // open_file gets the whole argument to split again.
    if (command.Compare("new_file", Port::CT_NOCASE) == 0 && named)
        return static_cast<bool>(NewEngine(parts.fileName));
    if (command.Compare("open_file", Port::CT_NOCASE) == 0 && !argument.IsEmpty())
        return static_cast<bool>(OpenEngine(argument));
    if (command.Compare("save_file", Port::CT_NOCASE) == 0 && named) {
        // A save that fails is a failed command, so that a script stops there.
        EngineRef engine = GetEngine(parts.fileName);
        return engine && SaveEngine(InterfaceRef(engine)) == 1;
    }
    if (command.Compare("close_file", Port::CT_NOCASE) == 0 && named) {
        EngineRef engine = GetEngine(parts.fileName);
        // Closes without saving, so with no save to fail the close succeeds, and the result says
        // only whether the name was registered.
        if (engine)
            CloseEngine(engine, false);
        return static_cast<bool>(engine);
    }
    return false;
}

} // namespace Engine
} // namespace VorC
