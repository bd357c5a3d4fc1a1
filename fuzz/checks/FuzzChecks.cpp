// The table of fuzz targets.
#include "FuzzChecks.h"

namespace VorF {

const std::vector<Target>& Targets() {
    // Built once on the first call as a function-local static, so a lookup made from another
    // static's initializer still finds the table filled.
    static const std::vector<Target> targets = {
        {"ucf", CheckUcf},         {"netlist", CheckNetlist},
        {"project", CheckProject}, {"design_argument", CheckDesignArgument},
        {"execute", CheckExecute}, {"strings", CheckStrings},
    };
    return targets;
}

// Searches the table in order by exact, case-sensitive name and returns null for an unknown name.
// The pointer stays valid for the whole program because the table is static.
const Target* FindTarget(std::string_view name) {
    for (const Target& target : Targets())
        if (name == target.name)
            return &target;
    return nullptr;
}

} // namespace VorF
