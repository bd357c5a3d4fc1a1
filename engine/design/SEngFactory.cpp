// The engine factory's operations. Components are created with their initial reference,
// which the returned pointer adopts.
#include "design/SEngFactory.h"
#include "PM/Families.h"

namespace VorC {
namespace Engine {

using namespace VorI::Engine;
// A null Ref tests false, and each manager and engine check below relies on that.
template <class T> using Ref = CommonI::RefCountPtr<T>;

// Joins the three strings with literal bars in the order second, first, third, as the one argument
// OpenEngine takes: first "a", second "b" and third "c" give "b|a|c".
Ref<IEngine> SEngFactory::LoadDesign(const StringBase& first, const StringBase& second,
                                     const StringBase& third) const {
    Ref<IEngineManager> manager = GetEngineManager();
    // Without a manager no design can be opened, so the caller gets a null engine.
    if (!manager)
        return nullptr;
    StringBase argument = second;
    argument += "|";
    argument += first;
    argument += "|";
    argument += third;
    return manager->OpenEngine(argument);
}

// Looks up the open engine by file name and asks the manager to close it; no manager, no such
// engine or any status other than 1 all give false.
bool SEngFactory::CloseDesign(const StringBase& fileName) const {
    Ref<IEngineManager> manager = GetEngineManager();
    if (!manager)
        return false;
    Ref<IEngine> engine = manager->GetEngine(fileName);
    if (!engine)
        return false;
    return manager->CloseEngine(engine, false) == 1;
}

bool SEngFactory::IsOpen(const StringBase& fileName) const {
    Ref<IEngineManager> manager = GetEngineManager();
    // True only when a manager exists and reports an engine under that file name.
    return manager && manager->GetEngine(fileName);
}

// A linear scan of the family table; the family must equal one of its names as the string
// comparison decides.
bool SEngFactory::IsFamilySupported(const StringBase& family) const {
    for (const auto& known : PM::kFamilies)
        if (family.str() == known.name)
            return true;
    return false;
}

// Filled in as the engine manager lands; until then there is no manager to give.
Ref<IEngineManager> SEngFactory::GetEngineManager() const {
    return nullptr;
}

// Like the other creators below, this yields a null reference, so callers must test the result
// before use.
Ref<IEngine> SEngFactory::CreateEngine() const {
    return nullptr;
}

Ref<IStringArray> SEngFactory::CreateStringArray(const StringBase&, const Ref<IStringComparator>&,
                                                 bool) const {
    return nullptr;
}

Ref<IStringArray> SEngFactory::CreateStringArray() const {
    return nullptr;
}

Ref<IStringComparator> SEngFactory::CreateStringComparator(IStringComparator::CompareType) const {
    return nullptr;
}

Ref<IConstraintArray> SEngFactory::CreateConstraintArray(const Cs_Constraint*,
                                                         const Ref<IConstraintComparator>&,
                                                         bool) const {
    return nullptr;
}

Ref<IConstraintArray> SEngFactory::CreateConstraintArray() const {
    return nullptr;
}

Ref<IConstraintComparator>
SEngFactory::CreateConstraintComparator(IConstraintComparator::CompareType) const {
    return nullptr;
}

Ref<ICmdExecutor> SEngFactory::CreateCmdExecutor() const {
    return nullptr;
}

Ref<IModelManipulator> SEngFactory::CreateModelManipulator() const {
    return nullptr;
}

Ref<CommonI::IEvent2> SEngFactory::CreateEvent(const Ref<CitI::IInterface>&,
                                               const Port::Quid&) const {
    return nullptr;
}

Ref<IEngManagerEventData> SEngFactory::CreateEngMgrEventData() const {
    return nullptr;
}

} // namespace Engine
} // namespace VorC
