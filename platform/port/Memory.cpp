#include "Port/Memory.h"

// Any C library header defines the macro that names the library.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Port {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Port
