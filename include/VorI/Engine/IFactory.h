// The engine factory: makes every component of the library and reaches the engine manager.
#pragma once
#include "CommonI/IEvent2.h"
#include "VorI/Engine/ICmdExecutor.h"
#include "VorI/Engine/IConstraintArray.h"
#include "VorI/Engine/IEngManagerEventData.h"
#include "VorI/Engine/IEngine.h"
#include "VorI/Engine/IEngineManager.h"
#include "VorI/Engine/IModelManipulator.h"
#include "VorI/Engine/IStringArray.h"

namespace VorI {
namespace Engine {

class IFactory : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x5F894F8D, 0x77C30A76, 0xAF672E66, 0xA6286B11};

    // Opens (or finds) the design registered under second; the netlist engine gets the
    // three texts in this order; a non-empty third names a project file.
    virtual RefCountPtr<IEngine> LoadDesign(const StringBase& first, const StringBase& second,
                                            const StringBase& third) const = 0;
    // Closes without saving; true when found and closed.
    virtual bool CloseDesign(const StringBase& fileName) const = 0;
    virtual bool IsOpen(const StringBase& fileName) const = 0;
    virtual bool IsFamilySupported(const StringBase& family) const = 0;
    virtual RefCountPtr<IEngineManager> GetEngineManager() const = 0;
    virtual RefCountPtr<IEngine> CreateEngine() const = 0;
    virtual RefCountPtr<IStringArray>
    CreateStringArray(const StringBase& defaultValue,
                      const RefCountPtr<IStringComparator>& comparator, bool keepSorted) const = 0;
    virtual RefCountPtr<IStringArray> CreateStringArray() const = 0;
    virtual RefCountPtr<IStringComparator>
    CreateStringComparator(IStringComparator::CompareType type) const = 0;
    virtual RefCountPtr<IConstraintArray>
    CreateConstraintArray(const Cs_Constraint* defaultValue,
                          const RefCountPtr<IConstraintComparator>& comparator,
                          bool keepSorted) const = 0;
    virtual RefCountPtr<IConstraintArray> CreateConstraintArray() const = 0;
    virtual RefCountPtr<IConstraintComparator>
    CreateConstraintComparator(IConstraintComparator::CompareType type) const = 0;
    virtual RefCountPtr<ICmdExecutor> CreateCmdExecutor() const = 0;
    virtual RefCountPtr<IModelManipulator> CreateModelManipulator() const = 0;
    virtual RefCountPtr<CommonI::IEvent2> CreateEvent(const RefCountPtr<CitI::IInterface>& data,
                                                      const Port::Quid& eventId) const = 0;
    virtual RefCountPtr<IEngManagerEventData> CreateEngMgrEventData() const = 0;
};

} // namespace Engine
} // namespace VorI
