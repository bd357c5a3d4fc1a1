// The one engine manager of the process: the open engines, the active one, their file
// names, the text commands and the events. It holds one reference per engine in its list
// and one per entry of its file-name map; listeners are borrowed, never counted.
#pragma once
#include "VorI/Engine/ICmdExecutor.h"
#include "VorI/Engine/IEngineManager.h"
#include "frame/SRefCount.h"
#include "manager/CEventSenderHelper2.h"

#include <map>
#include <optional>
#include <vector>

namespace VorC {
namespace Engine {

class CEngineManager : public VorI::Engine::IEngineManager,
                       public VorI::Engine::ICmdExecutor,
                       public SRefCount {
public:
    using StringBase = VorI::Engine::StringBase;
    using EngineRef = CommonI::RefCountPtr<VorI::Engine::IEngine>;
    using InterfaceRef = CommonI::RefCountPtr<CitI::IInterface>;

    CEngineManager();
    ~CEngineManager() override;

    CitI::IInterface* GetInterface(const Port::Quid& iid) override;

    EngineRef NewEngine(const StringBase& designArgument) override;
    EngineRef OpenEngine(const StringBase& designArgument) override;
    CitI::Status SaveEngine(const InterfaceRef& engine) override;
    CitI::Status SaveEngineAs(const InterfaceRef& engine,
                              const StringBase& designArgument) override;
    CitI::Status CloseEngine(const EngineRef& engine, bool saveIfModified) override;
    CitI::Status CloseAllEngines(bool saveIfModified) override;
    EngineRef GetEngine(int index) override;
    EngineRef GetEngine(const StringBase& fileName) override;
    int GetEngineCount() override;
    EngineRef GetActiveEngine() override;
    CitI::Status SetActiveEngine(const EngineRef& engine) override;
    StringBase
    GetFileName(const CommonI::RefCountPtr<const VorI::Engine::IEngine>& engine) override;

    CitI::Status SetCmdSource(const StringBase& source) override;
    StringBase GetCmdSource() const override;
    bool Execute(const CommonI::RefCountPtr<const VorI::Engine::IStringArray>& fields) override;
    bool Execute(const StringBase& commandLine) override;

    // Binding engines to their netlist and constraints engines.
    EngineRef CreateEmptyEngine();
    bool InitializeNewEngine(const EngineRef& engine);
    bool ReadFileToEngine(const EngineRef& engine, const StringBase& part1, const StringBase& part2,
                          const StringBase& part3);
    bool SaveEngineToFile(const EngineRef& engine, const StringBase& name);

private:
    // Writes the engine's constraints; a non-empty newConstraintsFile saves there instead.
    bool WriteConstraints(const EngineRef& engine, const StringBase& name,
                          const StringBase& newConstraintsFile);
    void DetachOnClose(const EngineRef& engine);
    void SendManagerEvent(const Port::Quid& eventId, const StringBase& fileName,
                          const EngineRef& engine);
    void RemoveFromList(CitI::IInterface* identity);
    static CitI::IInterface* Identity(CitI::IInterface* p);

    StringBase cmdSource_;
    InterfaceRef activeEngine_;
    std::vector<InterfaceRef> engines_;
    std::map<std::string, InterfaceRef> fileNames_; // byte order, exact match
    std::optional<CEventSenderHelper2> sender_;     // reset first at destruction
};

} // namespace Engine
} // namespace VorC
