// The device families this toolchain knows. One table: the engine's family test and the
// device data both read it, so the two never disagree.
#pragma once
#include <cstddef>

namespace PM {

struct FamilyInfo {
    const char* name; // lower-case letters and digits, 3 to 13 characters
    bool isCpld;      // product-term devices rather than LUT fabrics
};

constexpr FamilyInfo kFamilies[] = {
    {"aurelia", false},   {"borealis2", false}, {"cirrus", false},   {"draco3", false},
    {"emberlite", false}, {"fennel", false},    {"garnet7", false},  {"halcyon", false},
    {"iris2", false},     {"jasper", false},    {"kestrel", false},  {"lumen4", false},
    {"meridian", false},  {"nimbus", false},    {"onyxcore", false}, {"pallas", false},
    {"quartz9", false},   {"rivulet", false},   {"sable", false},    {"tundra", false},
    {"umbra", true},      {"vesper", true},     {"wren", true},      {"xylem", true},
    {"yarrow", true},     {"zephyr2", true},
};

constexpr std::size_t kFamilyCount = sizeof(kFamilies) / sizeof(kFamilies[0]);
static_assert(kFamilyCount == 26, "the family table has 26 entries");

} // namespace PM
