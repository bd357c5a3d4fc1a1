/*
 * Helpers that classify constraints and walk the netlist. Constraints are classified by where they
 * came from (derived, or read from a file with a ucf extension) and by the key of an unsupported
 * constraint (the INIT, INIT_ and INITP_ forms). Netlist walks go through the engine's expanded
 * netlist engine and turn each net or block into its property holder. Names are filtered by
 * SEngine::PassPrefix, which also fills in the name it reports, and GetMacroList collects those
 * reported names for blocks that count as user-visible macros.
 */
#include "VorC/Engine/SUtility.h"
#include "Cs/Cs_ConstraintSourceInfo.h"
#include "design/SEngine.h"
#include "frame/OwnFactory.h"

#include "EneI/IExpandedNetlistEngine.h"
#include "Ndm/Ndm.h"
#include "Port/FileName.h"

#include <cstring>

namespace VorC {
namespace Engine {

using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

namespace {

// Compares the key and the prefix without regard to case, over the prefix's length only, so
// "INIT_3F" begins with "init_" while "INIT" does not.
bool KeyBegins(const Cs_Constraint_Unsupported* u, const char* prefix) {
    return Port::strnicmp(u->GetKey(), prefix, std::strlen(prefix)) == 0;
}

// A null engine gives an empty pointer, so every netlist walk below returns empty at once.
CommonI::RefCountPtr<EneI::IExpandedNetlistEngine>
NetlistEngineOf(const CommonI::RefCountPtr<IEngine>& engine) {
    if (!engine)
        return {};
    return CommonI::RefCountPtr<EneI::IExpandedNetlistEngine>(engine->GetExpandedNetlistEngine());
}

// Asks the item for the interface by its IID; a null item gives null rather than a call.
template <class T> T* As(CitI::IInterface* item) {
    return item ? static_cast<T*>(item->GetInterface(T::IID)) : nullptr;
}

std::vector<LcI::IPropertyHolder*> Holders(const CommonI::RefCountPtr<IEngine>& engine, bool blocks,
                                           const Port::StringBase<char>& selector1,
                                           const Port::StringBase<char>& selector2,
                                           const Port::StringBase<char>& prefix) {
    std::vector<LcI::IPropertyHolder*> holders;
    auto netlist = NetlistEngineOf(engine);
    if (!netlist)
        return holders;
    // One walker serves both kinds of object; the two selectors are passed through unchanged to
    // the netlist engine.
    CommonI::RefCountPtr<EneI::IDesignObjectIterator> walk =
        blocks ? netlist->GetBlockIterator(selector1, selector2)
               : netlist->GetNetIterator(selector1, selector2);
    if (!walk)
        return holders;
    Port::StringBase<char> reported;
    for (walk->First(); !walk->IsDone(); walk->Next()) {
        CommonI::RefCountPtr<CitI::IInterface> item = walk->GetCurrent();
        // A block item is first asked for its design-block view and the property holder is taken
        // from that view. A net item is asked directly. An item without the view gives null here
        // and is skipped.
        CitI::IInterface* view = blocks ? As<EneI::IDesignBlock>(item.get()) : item.get();
        auto* holder = As<LcI::IPropertyHolder>(view);
        // The reported name is filled by PassPrefix and then ignored, because callers get the
        // holders themselves.
        if (holder && SEngine::PassPrefix(holder->GetName(), prefix, reported))
            holders.push_back(holder);
    }
    return holders;
}

// Prefers the child's derived block already known to the iterator, else specializes it in the
// parent's context, else gives null.
Ndm_BlockDerived* DerivedChild(const Ndm_BlockItr& children, Ndm_Block* child,
                               Ndm_Context* context) {
    Ndm_BlockDerived* derived = children.Derived(child);
    return derived ? derived : (context ? context->Specialize(child) : nullptr);
}

// A block counts as a visible macro only when all of these hold: it carries USER_VISIBLE, it has a
// non-empty name, it has at least one child, it is a primitive block, and at least one of its
// derived children also carries USER_VISIBLE.
bool IsVisibleMacro(Ndm_BlockDerived* block) {
    if (!block->GetPropertyByName("USER_VISIBLE"))
        return false;
    const char* name = block->GetName();
    if (!name || !*name || block->GetNumBlocks() == 0)
        return false;
    auto* typed = dynamic_cast<Ndm_PrimBlock*>(block);
    if (!typed)
        return false;
    const Ndm_BlockItr children = typed->GetBlockItr();
    for (Ndm_Block* child : children) {
        Ndm_BlockDerived* derived = DerivedChild(children, child, block->GetContext());
        if (derived && derived->GetPropertyByName("USER_VISIBLE"))
            return true;
    }
    return false;
}

} // namespace

// A null constraint, or one with no source info, is not derived.
bool SUtility::IsDerivedConstraint(const Cs_Constraint* constraint) {
    const Cs_ConstraintSourceInfo* source = constraint ? constraint->GetSourceInfo() : nullptr;
    return source && source->GetSourceType() == Cs_ConstraintSourceInfo::SRC_DERIVED;
}

// A constraint with no source info or no source file is not from a UCF.
bool SUtility::IsConstraintFromUcfSource(const Cs_Constraint* constraint) {
    if (!constraint || !constraint->GetSourceInfo())
        return false;
    const Cs_SourceFile* file = constraint->GetSourceInfo()->GetSourceFile();
    if (!file)
        return false;
    const StringBase extension = Port::FileName(file->GetFile()).GetExtension();
    // Both "ucf" and ".ucf" are accepted without regard to case, so a file "top.UCF" counts.
    return extension.Compare("ucf", Port::CT_NOCASE) == 0 ||
           extension.Compare(".ucf", Port::CT_NOCASE) == 0;
}

// True for a key that is exactly "init", or that begins with "init_" or "initp_", in any case.
// "INITP_0A" passes; "initial" fails, since it neither equals "init" nor has the underscore.
bool SUtility::IsUnsupportedInit(const Cs_Constraint* constraint) {
    const auto* u = dynamic_cast<const Cs_Constraint_Unsupported*>(constraint);
    if (!u)
        return false;
    return KeyBegins(u, "init_") || KeyBegins(u, "initp_") ||
           StringBase(u->GetKey()).Compare("init", Port::CT_NOCASE) == 0;
}

bool SUtility::IsParityInit(const Cs_Constraint_Unsupported* constraint) {
    return constraint && KeyBegins(constraint, "initp_");
}

// True for any key not beginning with "initp_". GetInitConstraint first checks IsUnsupportedInit,
// so there this picks INIT and INIT_ keys over INITP_ keys.
bool SUtility::IsRegMemInit(const Cs_Constraint_Unsupported* constraint) {
    return constraint && !KeyBegins(constraint, "initp_");
}

// Gives the text after the first underscore of the key: "INIT_3F" gives "3F", "INITP_01" gives
// "01", and "INIT" gives an empty string.
Port::StringBase<char> SUtility::GetInitAddr(const Cs_Constraint_Unsupported* constraint) {
    if (!constraint)
        return {};
    const char* underscore = std::strchr(constraint->GetKey(), '_');
    return underscore ? StringBase(underscore + 1) : StringBase();
}

// Counts constraints in one pass; any constraint that is not an unsupported INIT form adds
// nothing.
unsigned int SUtility::GetUnsupportedInitCount(const Cs_ConstraintCollection& collection) {
    unsigned int count = 0;
    for (const Cs_Constraint* c : collection)
        count += IsUnsupportedInit(c) ? 1 : 0;
    return count;
}

std::vector<LcI::IPropertyHolder*> SUtility::GetNets(const CommonI::RefCountPtr<IEngine>& engine,
                                                     const StringBase& selector1,
                                                     const StringBase& selector2,
                                                     const StringBase& prefix) {
    return Holders(engine, false, selector1, selector2, prefix);
}

std::vector<LcI::IPropertyHolder*> SUtility::GetBlocks(const CommonI::RefCountPtr<IEngine>& engine,
                                                       const StringBase& selector1,
                                                       const StringBase& selector2,
                                                       const StringBase& prefix) {
    return Holders(engine, true, selector1, selector2, prefix);
}

CommonI::RefCountPtr<IStringArray>
SUtility::GetMacroList(const CommonI::RefCountPtr<IEngine>& engine, const StringBase& prefix) {
    auto factory = GetOwnFactory();
    // Without the factory no array can be made, and the null result is returned as it is.
    CommonI::RefCountPtr<IStringArray> result =
        factory ? factory->CreateStringArray() : CommonI::RefCountPtr<IStringArray>();
    auto netlist = NetlistEngineOf(engine);
    if (!result || !netlist)
        return result;
    // Walks blocks with both selectors empty, then filters each block by its model's visibility
    // and by the prefix.
    auto walk = netlist->GetBlockIterator("", "");
    if (!walk)
        return result;
    StringBase reported;
    for (walk->First(); !walk->IsDone(); walk->Next()) {
        CommonI::RefCountPtr<CitI::IInterface> item = walk->GetCurrent();
        auto* holder = As<LcI::IPropertyHolder>(item.get());
        if (!holder)
            continue;
        // The walked item gives only a name, so the block is found again by that name to reach its
        // design model.
        auto block = netlist->FindDesignBlock(holder->GetName());
        Ndm_BlockDerived* model = block ? block->GetDesignBlock() : nullptr;
        if (model && IsVisibleMacro(model) &&
            SEngine::PassPrefix(model->GetName(), prefix, reported))
            result->Add(reported);
    }
    return result;
}

} // namespace Engine
} // namespace VorC
