// Process-wide pointers by text key, shared by every library of the process.
#pragma once
#include <string>

namespace Util {
namespace Details {

class SharedResourceMgr {
public:
    // Stores p under key, replacing what was there; false for a null p.
    static bool insert(const std::string& key, void* p);
    // The pointer stored under key, or null.
    static void* find(const std::string& key);
    static void erase(const std::string& key);
};

} // namespace Details
} // namespace Util
