/*
 * Makes netlist engines from a project file, from an explicit netlist and ';'-separated
 * constraints list, or from both. The project is read first, then files named in the call replace
 * its own, and NetlistEngine::Open loads the result. Errors before Open are issued through the
 * message manager and give an empty pointer.
 */
#include "NetlistEngineFactory.h"
#include "NetlistEngine.h"
#include "ProjectFile.h"

#include "CitP/Factory.h"
#include "Port/MsgMan.h"

#include <algorithm>

namespace NetFlat {

namespace {

// Empty pieces are skipped: "a;;b;" gives {"a", "b"} and "" gives none. Looping while start <=
// size reads the piece after the last ';'; there, end is the size and start becomes size + 1,
// which stops the loop.
std::vector<std::string> SplitFiles(const std::string& list) {
    std::vector<std::string> files;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start)
            files.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return files;
}

void Error(int line, const std::string& text) {
    Port_MsgManData::createObject("EneC_NetFlat", "components/netflat/NetlistEngineFactory.cpp",
                                  line, "1.0")
        .issueError("%s\n", text.c_str());
}

} // namespace

// IFactory and IInterface share one pointer, an unknown id gives null, and no reference is added
// here.
CitI::IInterface* NetlistEngineFactory::GetInterface(const Port::Quid& iid) {
    if (iid == EneI::IExpandedNetlistEngineFactory::IID)
        return static_cast<EneI::IExpandedNetlistEngineFactory*>(this);
    if (iid == CitI::IFactory::IID || iid == CitI::IInterface::IID)
        return static_cast<CitI::IFactory*>(this);
    if (iid == CommonI::IRefCount::IID)
        return &count_;
    return nullptr;
}

// Each creation hands out this same factory, with one reference added for the caller.
CitI::IInterface* NetlistEngineFactory::CreateInstance(const Port::Quid& classId) {
    if (classId != EneI::CLSID_ExpandedNetlistEngineFactory)
        return nullptr;
    count_.AddReference();
    return static_cast<CitI::IFactory*>(this);
}

CommonI::RefCountPtr<CitI::IInterface>
NetlistEngineFactory::CreateNetlistEngine(const Port::StringBase<char>& constraintsFiles,
                                          const Port::StringBase<char>& netlistFile,
                                          const Port::StringBase<char>& projectFile) {
    NetlistEngine::Inputs inputs;
    if (!projectFile.IsEmpty()) {
        Project project;
        std::string error;
        if (!ReadProjectFile(projectFile.str(), project, error)) {
            Error(__LINE__, error);
            return {};
        }
        inputs.netlist = project.netlist;
        inputs.constraints = project.constraints;
        inputs.part = project.part;
        inputs.project = projectFile.str();
    }
    // Files named in the call come before those of a project.
    if (!netlistFile.IsEmpty())
        inputs.netlist = netlistFile.str();
    // A non-empty list replaces the project's constraints instead of adding to them.
    const auto named = SplitFiles(constraintsFiles.str());
    if (!named.empty())
        inputs.constraints = named;
    return NetlistEngine::Open(inputs);
}

CommonI::RefCountPtr<CitI::IInterface>
NetlistEngineFactory::CreateNetlistEngineFromProject(const Port::StringBase<char>& projectFile) {
    // Without this, CreateNetlistEngine would skip the project step and open a design with no
    // netlist and no constraints.
    if (projectFile.IsEmpty()) {
        Error(__LINE__, "no project file given");
        return {};
    }
    return CreateNetlistEngine("", "", projectFile);
}

} // namespace NetFlat

extern "C" __attribute__((visibility("default"))) CitI::Status InstFactoryEntry() {
    // Registers the factory under its class, then releases one reference through its counter and
    // returns the status of that release.
    auto* factory = new NetFlat::NetlistEngineFactory;
    CitP::Factory::RegisterFactory(EneI::CLSID_ExpandedNetlistEngineFactory,
                                   static_cast<CitI::IFactory*>(factory));
    return factory->GetCount()->Release();
}
