// Text commands: fields separated by "^", the first naming the command.
#pragma once
#include "VorI/Engine/IStringArray.h"

namespace VorI {
namespace Engine {

class ICmdExecutor : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x60044040, 0x9DE9204F, 0x13D629EC, 0x9448F4DC};

    virtual Status SetCmdSource(const StringBase& source) = 0;
    virtual StringBase GetCmdSource() const = 0;
    virtual bool Execute(const RefCountPtr<const IStringArray>& fields) = 0;
    virtual bool Execute(const StringBase& commandLine) = 0;
};

} // namespace Engine
} // namespace VorI
