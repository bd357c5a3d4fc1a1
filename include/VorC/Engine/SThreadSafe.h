// Thread-safe string copies and a sleep, exported for front ends.
#pragma once
#include "Port/StringBase.h"

namespace VorC {
namespace Engine {

class SThreadSafe {
public:
    // Holding the process-wide copy mutex, makes target an independent copy of source.
    static void CopyString(const Port::StringBase<char>& source, Port::StringBase<char>& target);
    static Port::StringBase<char> CopyString(const Port::StringBase<char>& source);
    // Suspends the calling thread for ms milliseconds.
    static void Sleep(unsigned ms);
};

} // namespace Engine
} // namespace VorC
