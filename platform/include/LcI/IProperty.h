// A named value attached to a design object, or made by a caller to search with.
#pragma once
#include "CommonI/RefCountPtr.h"
#include "Port/StringBase.h"

namespace LcI {

class IProperty : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x6F1C2D90, 0x41B7A3E5, 0x9D0E44C2, 0xB31A7F08};

    virtual Port::StringBase<char> GetName() const = 0;
    // 0: a text value, the only kind this toolchain uses.
    virtual int GetValueKind() const = 0;
    // Whether the property is meant to be kept with the design (false: a search value).
    virtual bool IsPersistent() const = 0;
    virtual Port::StringBase<char> GetValueString() const = 0;
    virtual CitI::Status SetValueString(const Port::StringBase<char>& value) = 0;
};

} // namespace LcI
