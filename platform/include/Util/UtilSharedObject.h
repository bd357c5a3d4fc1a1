// One object per key, shared by every library of the process: a record registered in the
// shared-resource registry under the readable names of the object and key types. The
// record owns its objects and counts their uses; it destroys an object at its last release
// and itself when it holds none. Not thread-safe: Instance followed by Create, Get or
// Release must not interleave with another such pair.
#pragma once
#include "Util/Exceptions.h"
#include "Util/SharedResourceMgr.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace Util {

template <class T, class Key> class SharedObject {
public:
    // Finds or makes the process's record and makes key its current key.
    static SharedObject& Instance(Key key) {
        auto* record = static_cast<SharedObject*>(Details::SharedResourceMgr::find(RegistryKey()));
        if (!record) {
            record = new SharedObject;
            Details::SharedResourceMgr::insert(RegistryKey(), record);
        }
        record->current_ = key;
        return *record;
    }

    // Makes the object of the current key; throws when it exists already.
    T* Create(Key) {
        if (entries_.count(current_))
            throw IllegalMethodCalledException(
                "VorpalC", __FILE__, "UtilSharedObject", 524,
                "Shared Object already exists. Use Get() instead of Create().\n");
        Entry& entry = entries_[current_];
        entry.object = std::make_unique<T>(current_);
        entry.uses = 1;
        return entry.object.get();
    }

    // The current key's object with one more use, or null when there is none.
    T* Get(Key) {
        auto found = entries_.find(current_);
        if (found == entries_.end())
            return nullptr;
        ++found->second.uses;
        return found->second.object.get();
    }

    // Gives up one use of the current key's object.
    void Release(T* object) {
        if (!object)
            return;
        auto found = entries_.find(current_);
        if (found == entries_.end() || --found->second.uses > 0)
            return;
        entries_.erase(found);
        if (!entries_.empty())
            return;
        Details::SharedResourceMgr::erase(RegistryKey());
        delete this;
    }

    std::uint64_t UseCount(Key key) const {
        auto found = entries_.find(key);
        return found == entries_.end() ? 0 : found->second.uses;
    }

    static std::string RegistryKey() { return Readable(typeid(T)) + Readable(typeid(Key)); }

private:
    struct Entry {
        std::unique_ptr<T> object;
        std::uint64_t uses = 0;
    };

    SharedObject() = default;

    static std::string Readable(const std::type_info& type) {
        int status = 0;
        char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string readable = status == 0 && name ? name : type.name();
        std::free(name);
        return readable;
    }

    Key current_{};
    std::map<Key, Entry> entries_;
};

} // namespace Util
