// The component registry: class factories by class identifier, and component libraries
// loaded by name whose entry function registers their factories.
#pragma once
#include "CitI/IFactory.h"
#include "CommonI/RefCountPtr.h"
#include "Port/StringBase.h"

#include <string>
#include <vector>

namespace CitP {

class Factory {
public:
    // Keeps a counted reference to factory; a later registration under the same class
    // replaces the earlier one and releases it. A null factory removes the class.
    static void RegisterFactory(const Port::Quid& classId, CitI::IFactory* factory);

    // Loads lib<name>.so (name may already start with "lib") from the search path and
    // calls its InstFactoryEntry. A name with a path separator or ".." is refused. A
    // library already loaded whose classes are still registered is not entered again.
    // Gives false, with one message naming the library and the reason, on failure.
    static bool LoadLibraryFactory(const Port::StringBase<char>& name);
    // LoadLibraryFactory, and then true only when classId is registered: a library that
    // registers some other class gets a message saying so instead of a silent null later.
    static bool LoadLibraryFactoryFor(const Port::StringBase<char>& name,
                                      const Port::Quid& classId);

    // The registered factory's CreateInstance(classId), counted; null when unregistered.
    static CommonI::RefCountPtr<CitI::IInterface> CreateInstanceRef(const Port::Quid& classId);

    static bool IsRegistered(const Port::Quid& classId);

    // Folders searched for component libraries, in order. By default it holds only the
    // folder of the platform library itself.
    static void AddSearchFolder(const std::string& folder);
    static std::vector<std::string> GetSearchFolders();
};

} // namespace CitP
