// What an engine-manager event carries: the file name, the engine and the command source.
#pragma once
#include "VorI/Engine/IEngine.h"

namespace VorI {
namespace Engine {

class IEngManagerEventData : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x8626413A, 0x5EE15432, 0x426DB4BB, 0x800EC422};

    virtual RefCountPtr<IEngine> GetEngine() const = 0;
    virtual Status SetEngine(const RefCountPtr<IEngine>& engine) = 0;
    virtual StringBase GetFileName() const = 0;
    virtual Status SetFileName(const StringBase& fileName) = 0;
    virtual StringBase GetCmdSource() const = 0;
    virtual Status SetCmdSource(const StringBase& source) = 0;
};

} // namespace Engine
} // namespace VorI
