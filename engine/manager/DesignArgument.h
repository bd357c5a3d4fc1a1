// The design argument: up to three parts separated by "|", quotes protecting a separator.
#pragma once
#include "Port/StringBase.h"

namespace VorC {
namespace Engine {

struct DesignArgument {
    Port::StringBase<char> fileName;    // part 1: the registry key and the events' file name
    Port::StringBase<char> second;      // part 2: the constraints files, for the netlist engine
    Port::StringBase<char> projectFile; // part 3: a project file when not empty

    // Absent parts are empty; parts after the third are ignored.
    static DesignArgument Split(const Port::StringBase<char>& argument);
};

} // namespace Engine
} // namespace VorC
