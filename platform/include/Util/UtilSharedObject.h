// One object per key for the whole process, found by every library that names the same types.
#pragma once
#include "Util/Exceptions.h"
#include "Util/SharedResourceMgr.h"

#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <string>
#include <typeinfo>

namespace Util {

// The registry borrows the record; the record owns every T it creates and deletes each at its
// last Release, then deletes itself when no entry is left, so a reference from Instance is only
// good until then. Callers of Create and Get borrow the T until their matching Release.
// Not thread-safe by design: Instance followed by Create, Get or Release must not interleave
// across threads.
template <typename T, typename Key> class SharedObject {
public:
    // Finds or makes the record of these two types and makes key its current key.
    static SharedObject& Instance(Key key) {
        auto* record = static_cast<SharedObject*>(Details::SharedResourceMgr::find(RegistryKey()));
        if (!record) {
            record = new SharedObject;
            Details::SharedResourceMgr::insert(RegistryKey(), record);
        }
        record->current_ = key;
        return *record;
    }

    // A new T for the current key, used once; a second Create for that key is a caller error.
    T* Create(Key key) {
        if (entries_.count(current_) != 0)
            throw IllegalMethodCalledException(
                "VorpalC", __FILE__, "UtilSharedObject", 524,
                "Shared Object already exists. Use Get() instead of Create().\n");
        T* object = new T(key);
        entries_[current_] = Entry{object, 1};
        return object;
    }

    // The existing T with one more use, or null.
    T* Get(Key key) {
        auto it = entries_.find(key);
        if (it == entries_.end())
            return nullptr;
        ++it->second.useCount;
        return it->second.object;
    }

    // Ends one use of the current key's T; the last use deletes it and, when it was the
    // record's last entry, the record as well. Anything else than that T is ignored.
    void Release(T* object) {
        auto it = entries_.find(current_);
        if (!object || it == entries_.end() || it->second.object != object)
            return;
        if (--it->second.useCount != 0)
            return;
        entries_.erase(it);
        delete object;
        if (!entries_.empty())
            return;
        Details::SharedResourceMgr::erase(RegistryKey());
        delete this;
    }

    std::uint64_t UseCount(Key key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? 0 : it->second.useCount;
    }

    // The readable name of T followed by that of Key, the same in every library.
    static std::string RegistryKey() { return ReadableName<T>() + ReadableName<Key>(); }

private:
    struct Entry {
        T* object;
        std::uint64_t useCount;
    };

    SharedObject() = default;
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

    template <typename U> static std::string ReadableName() {
        const char* mangled = typeid(U).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : mangled;
        std::free(demangled);
        return name;
    }

    Key current_{};
    std::map<Key, Entry> entries_;
};

} // namespace Util
