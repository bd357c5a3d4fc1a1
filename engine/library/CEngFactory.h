// The library's class factory: the engine factory itself, counted, and registered by the
// entry function. The registry holds the reference that keeps it alive.
#pragma once
#include "CitI/IFactory.h"
#include "frame/SRefCount.h"
#include "library/SEngFactory.h"

namespace VorC {
namespace Engine {

class CEngFactory : public SEngFactory, public SRefCount, public CitI::IFactory {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    // Hands out the factory itself for the engine library class, null for anything else.
    CitI::IInterface* CreateInstance(const Port::Quid& classId) override;
};

} // namespace Engine
} // namespace VorC
