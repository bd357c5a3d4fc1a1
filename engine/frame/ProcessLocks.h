// The library's process-wide locks, constructed at load and destroyed at unload.
#pragma once
#include "Port/Thread.h"

namespace VorC {
namespace Engine {

// Shared by every string array of the process; recursive, so nested array calls re-enter.
Port_ThrRecursiveLock& StringArrayLock();
// Shared by every constraint array of the process.
Port_ThrRecursiveLock& ConstraintArrayLock();
// Taken by SThreadSafe's string copies.
Port_ThrMutex& CopyMutex();

} // namespace Engine
} // namespace VorC
