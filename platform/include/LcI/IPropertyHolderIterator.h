// Walks property holders, such as the blocks a search found.
#pragma once
#include "LcI/IPropertyHolder.h"

namespace LcI {

class IPropertyHolderIterator : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x3A77E0D4, 0x5C2B4F19, 0x8E61D3A0, 0x12F9C6B7};

    // The current holder, borrowed (it lives as long as the design); null past the end.
    virtual IPropertyHolder* GetCurrent() = 0;
    virtual CitI::Status First() = 0;
    virtual CitI::Status Next() = 0;
    virtual bool IsDone() const = 0;
};

} // namespace LcI
