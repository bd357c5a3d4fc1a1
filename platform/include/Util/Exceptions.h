// Exceptions of the utilities library.
#pragma once
#include "Port/Exception.h"

namespace Util {

// Thrown when an operation is used in a state that forbids it.
class IllegalMethodCalledException : public Port::Exception {
public:
    using Port::Exception::Exception;
};

} // namespace Util
