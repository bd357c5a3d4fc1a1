// Load-time objects of the library, in the order that matters: the platform guards first,
// then the locks. Namespace-scope objects of one unit are built in this order and destroyed
// in reverse at unload, after the engine-manager holder (built later, on first use).
#include "frame/ProcessLocks.h"
#include "Port/Init.h"
#include "Port/MsgMan.h"

namespace VorC {
namespace Engine {
namespace {

Port::FileInit fileInit;
Port::PathListInit pathListInit;
CitP::InstanceTableInit instanceTableInit;
CitP::FactoryInit factoryInit;
Port_ThrRecursiveLock constraintArrayLock;
Port_MsgManInit msgManInit;
Port_ThrRecursiveLock stringArrayLock;
Port_ThrMutex copyMutex;

} // namespace

Port_ThrRecursiveLock& StringArrayLock() {
    return stringArrayLock;
}
Port_ThrRecursiveLock& ConstraintArrayLock() {
    return constraintArrayLock;
}
Port_ThrMutex& CopyMutex() {
    return copyMutex;
}

} // namespace Engine
} // namespace VorC
