// Walks the texts of a string container.
#pragma once
#include "CommonI/RefCountPtr.h"
#include "Port/StringBase.h"

namespace UtilI {

class IStringIterator : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xEDD24C1F, 0x3DFD052E, 0x290E110E, 0x9B4DD9EF};

    // The current text; empty at or past the end.
    virtual Port::StringBase<char> GetCurrent() const = 0;
    virtual CitI::Status First() = 0;
    // 0 when already done.
    virtual CitI::Status Next() = 0;
    virtual bool IsDone() const = 0;
    virtual CitI::Status Dump() const = 0;
};

} // namespace UtilI
