// The engine factory: makes every component of the library and keeps the one engine manager.
#pragma once
#include "VorI/Engine/IFactory.h"

namespace VorC {
namespace Engine {

// Stateless: every instance shares the process's engine-manager holder.
class SEngFactory : public VorI::Engine::IFactory {
public:
    using StringBase = VorI::Engine::StringBase;
    // Every Create method returns a counted pointer that already owns the new component's one
    // reference.
    template <class T> using Ref = CommonI::RefCountPtr<T>;

    // Opens through the one manager, passing second, first and third joined by bars; null when the
    // open fails.
    Ref<VorI::Engine::IEngine> LoadDesign(const StringBase& first, const StringBase& second,
                                          const StringBase& third) const override;
    // Closes the engine registered under exactly that name without saving it; false if there is
    // none.
    bool CloseDesign(const StringBase& fileName) const override;
    // True only when an engine is registered under exactly that name.
    bool IsOpen(const StringBase& fileName) const override;
    bool IsFamilySupported(const StringBase& family) const override;
    // Creates the manager on the first call and returns that same one afterwards, whichever
    // instance is asked.
    Ref<VorI::Engine::IEngineManager> GetEngineManager() const override;
    Ref<VorI::Engine::IEngine> CreateEngine() const override;
    // An array given defaultValue and comparator, with keepSorted passed along with the
    // comparator.
    Ref<VorI::Engine::IStringArray>
    CreateStringArray(const StringBase& defaultValue,
                      const Ref<VorI::Engine::IStringComparator>& comparator,
                      bool keepSorted) const override;
    Ref<VorI::Engine::IStringArray> CreateStringArray() const override;
    Ref<VorI::Engine::IStringComparator>
    CreateStringComparator(VorI::Engine::IStringComparator::CompareType type) const override;
    Ref<VorI::Engine::IConstraintArray>
    CreateConstraintArray(const Cs_Constraint* defaultValue,
                          const Ref<VorI::Engine::IConstraintComparator>& comparator,
                          bool keepSorted) const override;
    Ref<VorI::Engine::IConstraintArray> CreateConstraintArray() const override;
    // A comparator already set to the given compare type.
    Ref<VorI::Engine::IConstraintComparator> CreateConstraintComparator(
        VorI::Engine::IConstraintComparator::CompareType type) const override;
    Ref<VorI::Engine::ICmdExecutor> CreateCmdExecutor() const override;
    Ref<VorI::Engine::IModelManipulator> CreateModelManipulator() const override;
    // An event whose optional data is data and whose identifier is eventId.
    Ref<CommonI::IEvent2> CreateEvent(const Ref<CitI::IInterface>& data,
                                      const Port::Quid& eventId) const override;
    Ref<VorI::Engine::IEngManagerEventData> CreateEngMgrEventData() const override;
};

} // namespace Engine
} // namespace VorC
