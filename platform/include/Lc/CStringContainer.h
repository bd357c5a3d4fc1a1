// The property-holder helpers' string container.
#pragma once
#include "LcI/IStringContainer.h"

namespace Lc {
namespace Eng {

class CStringContainer {
public:
    // A new, empty container; the result holds its one reference.
    static CommonI::RefCountPtr<LcI::IStringContainer> CreateInstance();
};

} // namespace Eng
} // namespace Lc
