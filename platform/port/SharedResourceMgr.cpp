// Process-wide pointers by key; lives in the platform library so every component sees one table.
#include "Util/SharedResourceMgr.h"

#include <map>
#include <mutex>

namespace Util {
namespace Details {
namespace {
struct Table {
    std::mutex mutex;
    std::map<std::string, void*> entries;
};
Table& TheTable() {
    static Table* table = new Table; // never destroyed: used until the very end of the process
    return *table;
}
} // namespace

bool SharedResourceMgr::insert(const std::string& key, void* p) {
    if (!p)
        return false;
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.entries[key] = p;
    return true;
}

void* SharedResourceMgr::find(const std::string& key) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.entries.find(key);
    return it == t.entries.end() ? nullptr : it->second;
}

void SharedResourceMgr::erase(const std::string& key) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.entries.erase(key);
}

} // namespace Details
} // namespace Util
