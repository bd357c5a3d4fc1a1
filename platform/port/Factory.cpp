// The component registry: factories by class, libraries loaded by name with dlopen.
#include "CitP/Factory.h"
#include "Port/Init.h"
#include "Port/MsgMan.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace CitP {
namespace {

using EntryFunction = CitI::Status (*)();

// StillRegistered checks the recorded class ids to decide whether a second load request can return
// without calling dlopen again.
struct LoadedLibrary {
    void* handle = nullptr;
    std::vector<Port::Quid> classes; // what its entry registered
};

// All registry state is guarded by one recursive mutex. It must be recursive because RunEntry
// calls a library's entry while LoadLibraryFactory holds the lock, and that entry calls
// RegisterFactory, which locks again on the same thread.
struct Registry {
    std::recursive_mutex mutex;
    std::map<Port::Quid, CommonI::RefCountPtr<CitI::IFactory>> factories;
    std::map<Port::Quid, const void*> factoryLibraries; // load base of the code of each factory
    std::map<std::string, LoadedLibrary> libraries;
    std::vector<std::string> folders;
    std::vector<Port::Quid>* recording = nullptr; // classes registered by the entry now running
};

// dladdr on this function's own address gives the path of the shared object holding it, and the
// part before the last slash is its folder. For example, "/opt/x/lib/libport.so" gives
// "/opt/x/lib", and an unknown path or one without a slash gives ".".
std::string FolderOfThisLibrary() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FolderOfThisLibrary), &info) == 0 || !info.dli_fname)
        return ".";
    const std::string path = info.dli_fname;
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Never destroyed: factories of unloaded libraries must not be released at exit.
Registry& TheRegistry() {
    // The registry is made on first use, with this library's own folder as the first search
    // folder.
    static Registry* registry = [] {
        auto* r = new Registry;
        r->folders.push_back(FolderOfThisLibrary());
        return r;
    }();
    return *registry;
}

const Port_MsgManData& Messages() {
    static const Port_MsgManData messages =
        Port_MsgManData::createObject("CitP", __FILE__, __LINE__, "1");
    return messages;
}

// Any "..", even inside a name such as "a..b", is refused, along with separators and NUL bytes.
// This keeps the name a plain file name that can only be joined to a search folder.
bool IsSafeLibraryName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// "foo" and "foo.so" both become "libfoo.so", "libfoo" becomes "libfoo.so", and "libfoo.so" is
// kept as it is.
std::string LibraryFileName(const std::string& name) {
    std::string file = name.compare(0, 3, "lib") == 0 ? name : "lib" + name;
    if (file.size() < 3 || file.compare(file.size() - 3, 3, ".so") != 0)
        file += ".so";
    return file;
}

// The load base of the shared object holding the code at address, or null.
const void* LibraryBaseOf(const void* address) {
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

// A factory's code lives where its virtual table does.
const void* LibraryBaseOfObject(const void* object) {
    // The object's first word is read as its virtual table pointer, which is where a polymorphic
    // object keeps it under the Itanium C++ ABI.
    return object ? LibraryBaseOf(*static_cast<void* const*>(object)) : nullptr;
}

bool HasClassFrom(const Registry& r, const void* base) {
    for (const auto& entry : r.factoryLibraries)
        if (entry.second == base && r.factories.count(entry.first))
            return true;
    return false;
}

// A record with no classes counts as not registered. So does one with any class whose factory has
// since been removed. Either way the next load request runs dlopen and the entry again.
bool StillRegistered(const Registry& r, const LoadedLibrary& lib) {
    if (lib.classes.empty())
        return false;
    for (const auto& id : lib.classes)
        if (r.factories.find(id) == r.factories.end())
            return false;
    return true;
}

// The first folder in search order that holds the file wins. Only existence is checked, not
// readability, and an empty result means no folder has it.
std::string FindLibrary(const std::vector<std::string>& folders, const std::string& file) {
    for (const auto& folder : folders) {
        const std::string path = folder + "/" + file;
        if (access(path.c_str(), F_OK) == 0)
            return path;
    }
    return std::string();
}

std::string FolderList(const std::vector<std::string>& folders) {
    std::string list;
    for (const auto& f : folders)
        list += (list.empty() ? "" : ", ") + f;
    return list;
}

// The record for the name is only created once the entry symbol is found. If the entry registers
// nothing, the record keeps an empty class list, so a later load tries again.
bool RunEntry(Registry& r, const std::string& name, void* handle) {
    auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, "InstFactoryEntry"));
    if (!entry) {
        Messages().issueError("component library '%s' has no InstFactoryEntry", name.c_str());
        return false;
    }
    LoadedLibrary& lib = r.libraries[name];
    lib.handle = handle;
    const void* base = LibraryBaseOf(reinterpret_cast<const void*>(entry));
    // When code from the same loaded object already has registered factories, the class list is
    // rebuilt from factoryLibraries and the entry is not run a second time.
    if (base && HasClassFrom(r, base)) {
        // Already entered (perhaps by a host that linked it): its classes are registered.
        lib.classes.clear();
        for (const auto& e : r.factoryLibraries)
            if (e.second == base && r.factories.count(e.first))
                lib.classes.push_back(e.first);
        return true;
    }
    lib.classes.clear();
    // While the entry runs, every RegisterFactory call with a non-null factory appends its id
    // here. Clearing recording afterwards keeps later registrations from being counted as this
    // library's.
    r.recording = &lib.classes;
    entry();
    r.recording = nullptr;
    if (lib.classes.empty()) {
        Messages().issueError("component library '%s' registered no class factory", name.c_str());
        return false;
    }
    return true;
}

} // namespace

// A null factory unregisters the class. Because replaced is declared before the lock guard, the
// old factory is released after the mutex is unlocked.
void Factory::RegisterFactory(const Port::Quid& classId, CitI::IFactory* factory) {
    Registry& r = TheRegistry();
    CommonI::RefCountPtr<CitI::IFactory> replaced;
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    auto it = r.factories.find(classId);
    if (it != r.factories.end())
        replaced = std::move(it->second);
    if (factory) {
        r.factories[classId] = CommonI::RefCountPtr<CitI::IFactory>(factory);
        r.factoryLibraries[classId] = LibraryBaseOfObject(factory);
    } else if (it != r.factories.end()) {
        r.factories.erase(it);
        r.factoryLibraries.erase(classId);
    }
    if (r.recording && factory)
        r.recording->push_back(classId);
}

bool Factory::LoadLibraryFactoryFor(const Port::StringBase<char>& name, const Port::Quid& classId) {
    if (!LoadLibraryFactory(name))
        return false;
    if (IsRegistered(classId))
        return true;
    Messages().issueError("component library '%s' does not register class %s", name.str().c_str(),
                          classId.ToString().c_str());
    return false;
}

bool Factory::LoadLibraryFactory(const Port::StringBase<char>& name) {
    const std::string text = name.str();
    if (!IsSafeLibraryName(text)) {
        Messages().issueError("component library name '%s' refused: a name may not be empty or "
                              "hold a path separator or '..'",
                              text.c_str());
        return false;
    }
    Registry& r = TheRegistry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    // A known library whose recorded classes are all still registered needs no further work.
    auto known = r.libraries.find(text);
    if (known != r.libraries.end() && StillRegistered(r, known->second))
        return true;
    const std::string file = LibraryFileName(text);
    const std::string path = FindLibrary(r.folders, file);
    if (path.empty()) {
        Messages().issueError("cannot load component library '%s': %s not found in %s",
                              text.c_str(), file.c_str(), FolderList(r.folders).c_str());
        return false;
    }
    // Calling dlerror first clears any earlier error, so the reason read after a failed dlopen
    // belongs to this call.
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call. RTLD_LOCAL keeps
    // the library's symbols from resolving references in libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        Messages().issueError("cannot load component library '%s': %s", text.c_str(),
                              reason ? reason : "unknown reason");
        return false;
    }
    return RunEntry(r, text, handle);
}

// The factory is copied under the lock and used after unlocking, which keeps it alive even if it
// is unregistered meanwhile and keeps the lock short. An unknown class gives null.
CommonI::RefCountPtr<CitI::IInterface> Factory::CreateInstanceRef(const Port::Quid& classId) {
    Registry& r = TheRegistry();
    CommonI::RefCountPtr<CitI::IFactory> factory;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        auto it = r.factories.find(classId);
        if (it != r.factories.end())
            factory = it->second;
    }
    if (!factory)
        return nullptr;
    return CommonI::RefCountPtr<CitI::IInterface>::Adopt(factory->CreateInstance(classId));
}

bool Factory::IsRegistered(const Port::Quid& classId) {
    Registry& r = TheRegistry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    return r.factories.find(classId) != r.factories.end();
}

// Folders are compared as exact text, so "a" and "a/" are both kept, while an exact duplicate is
// ignored.
void Factory::AddSearchFolder(const std::string& folder) {
    Registry& r = TheRegistry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    for (const auto& f : r.folders)
        if (f == folder)
            return;
    r.folders.push_back(folder);
}

std::vector<std::string> Factory::GetSearchFolders() {
    Registry& r = TheRegistry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    return r.folders;
}

// These constructors exist only to force the registry into being; PathListInit does the same
// through GetSearchFolders.
InstanceTableInit::InstanceTableInit() {
    TheRegistry();
}
FactoryInit::FactoryInit() {
    TheRegistry();
}

} // namespace CitP

namespace Port {
FileInit::FileInit() = default;
PathListInit::PathListInit() {
    CitP::Factory::GetSearchFolders();
}
} // namespace Port
