// The one engine manager: open designs, the active one, and their file names.
#pragma once
#include "VorI/Engine/IEngine.h"

namespace VorI {
namespace Engine {

class IEngineManager : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x866E40AC, 0xD0675793, 0xDFCD2732, 0x9B404D9D};

    // A design argument holds up to three parts separated by "|": the netlist, whose path is
    // also the name under which the engine is registered; the constraints files; and a
    // project file.
    virtual RefCountPtr<IEngine> NewEngine(const StringBase& designArgument) = 0;
    virtual RefCountPtr<IEngine> OpenEngine(const StringBase& designArgument) = 0;
    virtual Status SaveEngine(const RefCountPtr<CitI::IInterface>& engine) = 0;
    virtual Status SaveEngineAs(const RefCountPtr<CitI::IInterface>& engine,
                                const StringBase& designArgument) = 0;
    virtual Status CloseEngine(const RefCountPtr<IEngine>& engine, bool saveIfModified) = 0;
    virtual Status CloseAllEngines(bool saveIfModified) = 0;
    virtual RefCountPtr<IEngine> GetEngine(int index) = 0;
    virtual RefCountPtr<IEngine> GetEngine(const StringBase& fileName) = 0;
    virtual int GetEngineCount() = 0;
    virtual RefCountPtr<IEngine> GetActiveEngine() = 0;
    virtual Status SetActiveEngine(const RefCountPtr<IEngine>& engine) = 0;
    virtual StringBase GetFileName(const RefCountPtr<const IEngine>& engine) = 0;
};

} // namespace Engine
} // namespace VorI
