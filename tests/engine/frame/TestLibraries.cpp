// Component libraries that misbehave, for the registry's failure paths. Which one is built is
// chosen by VORT_EMPTY_ENTRY or VORT_OTHER_CLASS.
#include "CitI/Status.h"

#ifdef VORT_OTHER_CLASS
#include "CitP/Factory.h"

namespace {

// A factory for a class nobody asks this library for.
class StrayFactory : public CitI::IFactory {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        return iid == CitI::IFactory::IID || iid == CitI::IInterface::IID ? this : nullptr;
    }
    CitI::IInterface* CreateInstance(const Port::Quid&) override { return nullptr; }
};

} // namespace

extern "C" __attribute__((visibility("default"))) CitI::Status InstFactoryEntry() {
    static StrayFactory factory;
    CitP::Factory::RegisterFactory(Port::Quid(0x5EED, 1, 2, 3), &factory);
    return 1;
}
#elif defined(VORT_EMPTY_ENTRY)
extern "C" __attribute__((visibility("default"))) CitI::Status InstFactoryEntry() {
    return 1;
}
#else
extern "C" __attribute__((visibility("default"))) int NotTheEntry() {
    return 0;
}
#endif
