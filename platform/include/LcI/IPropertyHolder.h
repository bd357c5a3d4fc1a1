// A named design object (a net or a block) with its properties.
#pragma once
#include "LcI/IProperty.h"

namespace LcI {

class IPropertyHolder : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x2BB546E5, 0x67233C64, 0x301EC0A6, 0xAA441B45};

    // The object's full hierarchical name.
    virtual Port::StringBase<char> GetName() const = 0;
    // What the object is: the cell type of a block, "NET" for a net.
    virtual Port::StringBase<char> GetTypeName() const = 0;
    virtual int GetPropertyCount() const = 0;
    // Empty outside 0 .. count-1.
    virtual CommonI::RefCountPtr<IProperty> GetPropertyAt(int index) const = 0;
    // Empty when the object has no property of that name.
    virtual CommonI::RefCountPtr<IProperty>
    GetProperty(const Port::StringBase<char>& name) const = 0;
};

} // namespace LcI
