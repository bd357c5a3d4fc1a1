// Root of every component interface: query by identifier, nothing else.
#pragma once
#include "CitI/Status.h"
#include "Port/Quid.h"

namespace CitI {

class IInterface {
public:
    static constexpr Port::Quid IID{0x87C54D45, 0xC569A982, 0x96723BDC, 0x8A2C17B7};

    // Gives this component's view of the interface, borrowed (no reference added), or null.
    virtual IInterface* GetInterface(const Port::Quid& iid) = 0;
    virtual ~IInterface() = default;
};

} // namespace CitI
