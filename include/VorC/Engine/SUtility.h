// Classification of constraints and listing of design objects, exported for front ends.
#pragma once
#include "Cs/Cs_Collections.h"
#include "LcI/IPropertyHolder.h"
#include "VorI/Engine/IEngine.h"

#include <vector>

namespace VorC {
namespace Engine {

class SUtility {
public:
    using StringBase = Port::StringBase<char>;

    // Read from a file whose extension is "ucf" (letter case ignored).
    static bool IsConstraintFromUcfSource(const Cs_Constraint* constraint);
    // Made by the engine from other constraints rather than read or created.
    static bool IsDerivedConstraint(const Cs_Constraint* constraint);
    // An INIT: a kind-less constraint whose key is "init", or begins "init_" or "initp_".
    static bool IsUnsupportedInit(const Cs_Constraint* constraint);
    static bool IsParityInit(const Cs_Constraint_Unsupported* constraint);
    static bool IsRegMemInit(const Cs_Constraint_Unsupported* constraint);
    // The address after the key's first "_"; "" when there is none.
    static StringBase GetInitAddr(const Cs_Constraint_Unsupported* constraint);
    static unsigned int GetUnsupportedInitCount(const Cs_ConstraintCollection& collection);
    // Borrowed holders, valid while the netlist engine keeps the design.
    static std::vector<LcI::IPropertyHolder*>
    GetNets(const CommonI::RefCountPtr<VorI::Engine::IEngine>& engine, const StringBase& selector1,
            const StringBase& selector2, const StringBase& prefix);
    static std::vector<LcI::IPropertyHolder*>
    GetBlocks(const CommonI::RefCountPtr<VorI::Engine::IEngine>& engine,
              const StringBase& selector1, const StringBase& selector2, const StringBase& prefix);
    // Names of the user-visible hierarchical blocks that hold user-visible blocks.
    static CommonI::RefCountPtr<VorI::Engine::IStringArray>
    GetMacroList(const CommonI::RefCountPtr<VorI::Engine::IEngine>& engine,
                 const StringBase& prefix);
};

} // namespace Engine
} // namespace VorC
