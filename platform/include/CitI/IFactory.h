// Class factory interface of the component registry.
#pragma once
#include "CitI/IInterface.h"

namespace CitI {

class IFactory : public IInterface {
public:
    static constexpr Port::Quid IID{0x86B2417F, 0xCE41BD14, 0xE5294564, 0xA70435C0};

    // Gives a new reference to an instance of the class, or null.
    virtual IInterface* CreateInstance(const Port::Quid& classId) = 0;
};

} // namespace CitI
