// The thread library's locks; a lock that cannot be taken reports an error, never blocks forever.
#include "Port/Thread.h"

#include <system_error>

namespace {
template <class M> Port::Thread::Error LockOf(M& m) {
    try {
        m.lock();
        return Port::Thread::OK;
    } catch (const std::system_error&) {
        return Port::Thread::LOCK_FAILED;
    }
}
} // namespace

Port::Thread::Error Port_ThrMutex::lock() {
    return LockOf(mutex_);
}
Port::Thread::Error Port_ThrMutex::unlock() {
    mutex_.unlock();
    return Port::Thread::OK;
}
Port::Thread::Error Port_ThrRecursiveLock::lock() {
    return LockOf(mutex_);
}
Port::Thread::Error Port_ThrRecursiveLock::unlock() {
    mutex_.unlock();
    return Port::Thread::OK;
}
