// The thread library: a mutex, a recursive lock and a scoped guard.
#pragma once
#include <mutex>

namespace Port {
namespace Thread {
enum Error : int { OK = 0, LOCK_FAILED = 1 };
}
} // namespace Port

struct Port_ThrException {
    // Thrown by value; 8 is "the lock could not be taken".
    enum Exception : int { LOCK_FAILED = 8 };
};

class Port_ThrMutex {
public:
    Port::Thread::Error lock();
    Port::Thread::Error unlock();

private:
    std::mutex mutex_;
};

// May be retaken by the thread that holds it.
class Port_ThrRecursiveLock {
public:
    Port::Thread::Error lock();
    Port::Thread::Error unlock();

private:
    std::recursive_mutex mutex_;
};

template <class L> class Port_ThrGuard {
public:
    explicit Port_ThrGuard(L& lockable) : lockable_(lockable) {
        if (lockable_.lock() != Port::Thread::OK)
            throw Port_ThrException::LOCK_FAILED;
    }
    ~Port_ThrGuard() { lockable_.unlock(); }
    Port_ThrGuard(const Port_ThrGuard&) = delete;
    Port_ThrGuard& operator=(const Port_ThrGuard&) = delete;

private:
    L& lockable_;
};
