// Reference counting of components.
#pragma once
#include "CitI/IInterface.h"

namespace CommonI {

class IRefCount : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x0FB84605, 0xF3524653, 0x946A2CDD, 0xA6C16E80};

    virtual CitI::Status AddReference() = 0;
    // The Release that brings the count to zero destroys the component.
    virtual CitI::Status Release() = 0;
    virtual CitI::Status GetReferenceCount(int* count) = 0;
};

} // namespace CommonI
