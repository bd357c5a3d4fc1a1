// The list of names handed to the constraints engine's creating operations (the members of a
// group, say). The container answers its own identifier when asked for the list the
// constraints engine takes.
#pragma once
#include "CommonI/RefCountPtr.h"
#include "Port/StringBase.h"

namespace LcI {

class IStringContainer : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xFEAD47AE, 0x902A53DA, 0x6A5DBD54, 0x8A0D534C};

    virtual CitI::Status Add(const Port::StringBase<char>& text) = 0;
    virtual int GetCount() const = 0;
    // Empty outside 0 .. count-1.
    virtual Port::StringBase<char> Get(int index) const = 0;
    virtual CitI::Status Clear() = 0;
};

} // namespace LcI
