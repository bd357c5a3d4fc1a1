// Stays in its own layer.
#include "frame/SRefCount.h"
#include <vector>
