// Two component libraries that misbehave, for the registry's failure paths. Which one is
// built is chosen by VORT_EMPTY_ENTRY.
#include "CitI/Status.h"

#ifdef VORT_EMPTY_ENTRY
extern "C" __attribute__((visibility("default"))) CitI::Status InstFactoryEntry() {
    return 1;
}
#else
extern "C" __attribute__((visibility("default"))) int NotTheEntry() {
    return 0;
}
#endif
