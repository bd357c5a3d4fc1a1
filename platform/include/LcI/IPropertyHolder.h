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
    // The value of the named property, as GetProperty(name)->GetValueString() gives it; false
    // when there is none. Holders that keep their values as text answer without making a
    // property object, which a walk over a million objects notices.
    virtual bool GetPropertyValue(const Port::StringBase<char>& name,
                                  Port::StringBase<char>& value) const {
        auto property = GetProperty(name);
        if (!property)
            return false;
        value = property->GetValueString();
        return true;
    }
};

} // namespace LcI
