// String copies that share no storage, taken under the copy mutex.
#include "VorC/Engine/SThreadSafe.h"
#include "frame/ProcessLocks.h"

#include <chrono>
#include <thread>

namespace VorC {
namespace Engine {

void SThreadSafe::CopyString(const Port::StringBase<char>& source, Port::StringBase<char>& target) {
    Port_ThrGuard<Port_ThrMutex> guard(CopyMutex());
    target.Assign(source, false);
}

Port::StringBase<char> SThreadSafe::CopyString(const Port::StringBase<char>& source) {
    Port::StringBase<char> copy;
    CopyString(source, copy);
    return copy;
}

void SThreadSafe::Sleep(unsigned ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace Engine
} // namespace VorC
