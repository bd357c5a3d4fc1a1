// Printing identifiers for messages and traces.
#include "Port/Quid.h"

#include <cstdio>

namespace Port {

std::string Quid::ToString() const {
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%08X-%08X-%08X", words_[0], words_[1], words_[2],
                  words_[3]);
    return text;
}

} // namespace Port
