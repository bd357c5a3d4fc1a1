// The component's class factory: registered under the netlist-engine factory class, it is
// itself the instance every creation hands out, and it makes netlist engines.
#pragma once
#include "CitI/IFactory.h"
#include "CommonI/TRefCountHelper.h"
#include "EneI/IExpandedNetlistEngineFactory.h"

namespace NetFlat {

class NetlistEngineFactory : public CitI::IFactory, public EneI::IExpandedNetlistEngineFactory {
public:
    NetlistEngineFactory() : count_(this) {}
    virtual ~NetlistEngineFactory() = default;

    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    CitI::IInterface* CreateInstance(const Port::Quid& classId) override;
    CommonI::RefCountPtr<CitI::IInterface>
    CreateNetlistEngine(const Port::StringBase<char>& constraintsFiles,
                        const Port::StringBase<char>& netlistFile,
                        const Port::StringBase<char>& projectFile) override;
    CommonI::RefCountPtr<CitI::IInterface>
    CreateNetlistEngineFromProject(const Port::StringBase<char>& projectFile) override;
    CommonI::IRefCount* GetCount() { return &count_; }

private:
    CommonI::TRefCountHelper<NetlistEngineFactory> count_;
};

} // namespace NetFlat
