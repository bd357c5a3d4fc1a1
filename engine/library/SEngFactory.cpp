// The engine factory's operations. Components are created with their initial reference,
// which the returned pointer adopts.
#include "library/SEngFactory.h"
#include "PM/Families.h"
#include "authoring/SModelManipulator.h"
#include "collections/SConstraintArray.h"
#include "collections/SConstraintComparator.h"
#include "collections/SStringArray.h"
#include "collections/SStringComparator.h"
#include "design/CEngine.h"
#include "manager/CEngineManager.h"
#include "manager/SCmdExecutor.h"
#include "manager/SEngManagerEventData.h"
#include "manager/SEvent.h"

namespace VorC {
namespace Engine {

using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

Ref<IEngine> SEngFactory::LoadDesign(const StringBase& first, const StringBase& second,
                                     const StringBase& third) const {
    // Joins the parts as second, first, third with bars between, so parts A, B and C give B|A|C
    // for OpenEngine to split. If the manager already has an engine under the split file name,
    // that engine comes back without a new read.
    Ref<IEngineManager> manager = GetEngineManager();
    if (!manager)
        return nullptr;
    StringBase argument = second;
    argument += "|";
    argument += first;
    argument += "|";
    argument += third;
    return manager->OpenEngine(argument);
}

bool SEngFactory::CloseDesign(const StringBase& fileName) const {
    Ref<IEngineManager> manager = GetEngineManager();
    if (!manager)
        return false;
    Ref<IEngine> engine = manager->GetEngine(fileName);
    if (!engine)
        return false;
    // Closes without saving, so unsaved edits are dropped; true only when the manager reports 1.
    return manager->CloseEngine(engine, false) == 1;
}

bool SEngFactory::IsOpen(const StringBase& fileName) const {
    Ref<IEngineManager> manager = GetEngineManager();
    // True when the manager's file-name map holds exactly this text.
    return manager && manager->GetEngine(fileName);
}

bool SEngFactory::IsFamilySupported(const StringBase& family) const {
    // The text must equal the name of a listed family.
    for (const auto& known : PM::kFamilies)
        if (family.str() == known.name)
            return true;
    return false;
}

namespace {

// The process's one engine manager, made on first use and released when the library goes.
Ref<IEngineManager>& ManagerHolder() {
    // Built on first call rather than at load, so at unload it is destroyed before the
    // namespace-scope guards and locks that were built at load.
    static Ref<IEngineManager> holder;
    return holder;
}

} // namespace

Ref<IEngineManager> SEngFactory::GetEngineManager() const {
    Ref<IEngineManager>& holder = ManagerHolder();
    if (!holder)
        holder = Ref<IEngineManager>::Adopt(new CEngineManager);
    return holder;
}

Ref<IEngine> SEngFactory::CreateEngine() const {
    // Each create here adopts the new component's initial reference, so the returned pointer owns
    // exactly that count and nothing beyond dropping it is owed.
    return Ref<IEngine>::Adopt(new CEngine);
}

Ref<IStringArray> SEngFactory::CreateStringArray(const StringBase& defaultValue,
                                                 const Ref<IStringComparator>& comparator,
                                                 bool keepSorted) const {
    auto array = Ref<IStringArray>::Adopt(new CStringArray);
    // The default value is set first; keepSorted goes in the same call as the comparator.
    array->SetDefaultValue(defaultValue);
    array->SetComparator(comparator, keepSorted);
    return array;
}

Ref<IStringArray> SEngFactory::CreateStringArray() const {
    return Ref<IStringArray>::Adopt(new CStringArray);
}

Ref<IStringComparator>
SEngFactory::CreateStringComparator(IStringComparator::CompareType type) const {
    auto comparator = Ref<IStringComparator>::Adopt(new CStringComparator);
    comparator->SetCompareType(type);
    return comparator;
}

Ref<IConstraintArray>
SEngFactory::CreateConstraintArray(const Cs_Constraint* defaultValue,
                                   const Ref<IConstraintComparator>& comparator,
                                   bool keepSorted) const {
    auto array = Ref<IConstraintArray>::Adopt(new CConstraintArray);
    // Same order as for the string array: default value, then the comparator with its keepSorted
    // flag.
    array->SetDefaultValue(defaultValue);
    array->SetComparator(comparator, keepSorted);
    return array;
}

Ref<IConstraintArray> SEngFactory::CreateConstraintArray() const {
    return Ref<IConstraintArray>::Adopt(new CConstraintArray);
}

Ref<IConstraintComparator>
SEngFactory::CreateConstraintComparator(IConstraintComparator::CompareType type) const {
    auto comparator = Ref<IConstraintComparator>::Adopt(new CConstraintComparator);
    comparator->SetCompareType(type);
    return comparator;
}

Ref<ICmdExecutor> SEngFactory::CreateCmdExecutor() const {
    return Ref<ICmdExecutor>::Adopt(new CCmdExecutor);
}

Ref<IModelManipulator> SEngFactory::CreateModelManipulator() const {
    return Ref<IModelManipulator>::Adopt(new CModelManipulator);
}

Ref<CommonI::IEvent2> SEngFactory::CreateEvent(const Ref<CitI::IInterface>& data,
                                               const Port::Quid& eventId) const {
    auto event = Ref<CommonI::IEvent2>::Adopt(new CEvent);
    // The manager builds its events through this, with its event data as the optional data.
    event->SetOptionalData(data);
    event->SetEventID(eventId);
    return event;
}

Ref<IEngManagerEventData> SEngFactory::CreateEngMgrEventData() const {
    return Ref<IEngManagerEventData>::Adopt(new CEngManagerEventData);
}

} // namespace Engine
} // namespace VorC
