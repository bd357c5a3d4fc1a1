// Makes netlist engines: from a netlist and its constraints files, or from a project file.
#pragma once
#include "CommonI/RefCountPtr.h"
#include "Port/StringBase.h"

namespace EneI {

// The class under which the netlist component registers this factory.
constexpr Port::Quid CLSID_ExpandedNetlistEngineFactory{0xB988403C, 0x6C89DF46, 0xA7E04392,
                                                        0x888A97FE};
constexpr const char* NETLIST_LIBRARY_NAME = "libEneC_NetFlat";

class IExpandedNetlistEngineFactory : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xB0B54804, 0x8020ED72, 0x44E0D91F, 0xAC3A6F46};

    // constraintsFiles: one or more files separated by ';'. Three empty texts give an empty
    // design. Empty on failure, after one message naming the file and the problem.
    virtual CommonI::RefCountPtr<CitI::IInterface>
    CreateNetlistEngine(const Port::StringBase<char>& constraintsFiles,
                        const Port::StringBase<char>& netlistFile,
                        const Port::StringBase<char>& projectFile) = 0;
    virtual CommonI::RefCountPtr<CitI::IInterface>
    CreateNetlistEngineFromProject(const Port::StringBase<char>& projectFile) = 0;
};

} // namespace EneI
