// What an engine-manager event carries: the file name, the engine (counted) and the
// command source; the two strings are copied under the copy mutex.
#pragma once
#include "VorI/Engine/IEngManagerEventData.h"
#include "frame/SRefCount.h"

namespace VorC {
namespace Engine {

class SEngManagerEventData : public VorI::Engine::IEngManagerEventData {
public:
    using StringBase = VorI::Engine::StringBase;
    using EngineRef = CommonI::RefCountPtr<VorI::Engine::IEngine>;

    EngineRef GetEngine() const override { return engine_; }
    CitI::Status SetEngine(const EngineRef& engine) override;
    StringBase GetFileName() const override;
    CitI::Status SetFileName(const StringBase& fileName) override;
    StringBase GetCmdSource() const override;
    CitI::Status SetCmdSource(const StringBase& source) override;

private:
    StringBase fileName_;
    StringBase cmdSource_;
    EngineRef engine_;
};

class CEngManagerEventData : public SEngManagerEventData, public SRefCount {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
};

} // namespace Engine
} // namespace VorC
