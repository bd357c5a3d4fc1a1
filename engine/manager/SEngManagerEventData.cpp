/*
 * The engine reference is assigned directly, while both strings pass through
 * SThreadSafe::CopyString when stored and again when read, so getters return what that helper
 * copies rather than the member itself. Every setter returns 1. CEngManagerEventData adds
 * reference counting and answers IRefCount, IEngManagerEventData and IInterface, null otherwise.
 */
#include "manager/SEngManagerEventData.h"
#include "VorC/Engine/SThreadSafe.h"

namespace VorC {
namespace Engine {

CitI::Status SEngManagerEventData::SetEngine(const EngineRef& engine) {
    engine_ = engine;
    return 1;
}

VorI::Engine::StringBase SEngManagerEventData::GetFileName() const {
    return SThreadSafe::CopyString(fileName_);
}

CitI::Status SEngManagerEventData::SetFileName(const StringBase& fileName) {
    SThreadSafe::CopyString(fileName, fileName_);
    return 1;
}

VorI::Engine::StringBase SEngManagerEventData::GetCmdSource() const {
    return SThreadSafe::CopyString(cmdSource_);
}

CitI::Status SEngManagerEventData::SetCmdSource(const StringBase& source) {
    SThreadSafe::CopyString(source, cmdSource_);
    return 1;
}

CitI::IInterface* CEngManagerEventData::GetInterface(const Port::Quid& iid) {
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == IEngManagerEventData::IID || iid == CitI::IInterface::IID)
        return static_cast<SEngManagerEventData*>(this);
    return nullptr;
}

} // namespace Engine
} // namespace VorC
