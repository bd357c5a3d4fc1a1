// A list of texts handed to outside components, such as the constraints-file filter.
#pragma once
#include "UtilI/IStringIterator.h"

namespace UtilI {

class IStringContainer : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xF0F44B80, 0x4A051B34, 0x974AC7BC, 0xBC1E05E8};

    virtual CitI::Status Add(const Port::StringBase<char>& text) = 0;
    // Erases the element the iterator stands on; the iterator then stands on the next one.
    virtual CitI::Status Remove(const CommonI::RefCountPtr<IStringIterator>& at) = 0;
    virtual CitI::Status CreateIterator(CommonI::RefCountPtr<IStringIterator>& out) = 0;
    virtual int GetCount() const = 0;
    virtual CitI::Status Clear() = 0;
    virtual CitI::Status Dump() const = 0;
};

} // namespace UtilI
