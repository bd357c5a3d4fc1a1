// The device table itself; docs/devices.md shows the same data for readers.
#include "DeviceTable.h"

#include <algorithm>

namespace Device {
namespace {

constexpr TemperatureClass C = TemperatureClass::Commercial;
constexpr TemperatureClass I = TemperatureClass::Industrial;

// LUT fabrics: a higher number is faster; the slowest grade is also qualified industrial.
const std::vector<SpeedGrade> kFpgaGrades2{{"1", I}, {"2", C}};
const std::vector<SpeedGrade> kFpgaGrades3{{"1", I}, {"2", C}, {"3", C}};
// Product-term devices are graded by pin-to-pin delay in ns, so a lower number is faster.
const std::vector<SpeedGrade> kCpldGrades2{{"10", I}, {"7", C}};
const std::vector<SpeedGrade> kCpldGrades3{{"10", I}, {"7", C}, {"5", C}};

std::vector<FamilyDevices> MakeTable() {
    return {
        {"aurelia", 1.2, {"cg196", "tq144", "bg256"}, kFpgaGrades3},
        {"borealis2", 1.0, {"fg484", "bg400", "fg676"}, kFpgaGrades3},
        {"cirrus", 1.2, {"tq144", "vq100"}, kFpgaGrades2},
        {"draco3", 1.0, {"fg484", "fg676", "ff1156"}, kFpgaGrades3},
        {"emberlite", 1.2, {"qn48", "vq100", "cg196"}, kFpgaGrades2},
        {"fennel", 1.5, {"tq144", "pq208"}, kFpgaGrades3},
        {"garnet7", 1.0, {"fg676", "ff1156", "ff1517"}, kFpgaGrades3},
        {"halcyon", 1.2, {"cg196", "bg256", "fg484"}, kFpgaGrades3},
        {"iris2", 1.8, {"vq100", "tq144"}, kFpgaGrades2},
        {"jasper", 1.5, {"pq208", "bg256", "fg484"}, kFpgaGrades3},
        {"kestrel", 1.2, {"cs324", "fg484"}, kFpgaGrades3},
        {"lumen4", 1.0, {"cg196", "cs324", "fg484", "fg676"}, kFpgaGrades3},
        {"meridian", 1.2, {"tq144", "bg256", "fg484"}, kFpgaGrades2},
        {"nimbus", 1.8, {"vq100", "tq144", "pq208"}, kFpgaGrades2},
        {"onyxcore", 1.0, {"fg676", "ff1156"}, kFpgaGrades3},
        {"pallas", 1.2, {"cg196", "cs324"}, kFpgaGrades3},
        {"quartz9", 1.0, {"bg400", "fg676", "ff1156", "ff1517"}, kFpgaGrades3},
        {"rivulet", 1.5, {"tq144", "bg256"}, kFpgaGrades2},
        {"sable", 1.2, {"vq100", "cg196", "bg256"}, kFpgaGrades3},
        {"tundra", 1.8, {"pq208", "bg256"}, kFpgaGrades2},
        {"umbra", 3.3, {"vq44", "vq64", "tq100"}, kCpldGrades3},
        {"vesper", 1.8, {"qf32", "vq44", "cp56"}, kCpldGrades3},
        {"wren", 3.3, {"vq44", "pc84", "tq100"}, kCpldGrades2},
        {"xylem", 1.8, {"cp56", "vq64", "tq100"}, kCpldGrades3},
        {"yarrow", 3.3, {"pc44", "vq64"}, kCpldGrades3},
        {"zephyr2", 1.8, {"qf32", "cp56", "vq64", "tq100"}, kCpldGrades3},
    };
}

} // namespace

// Built from MakeTable on the first call only; C++ makes that first initialization thread-safe.
// The table is never changed afterwards, so references and pointers into it, such as those
// FindFamily and FindGrade return, stay valid for the rest of the program.
const std::vector<FamilyDevices>& DeviceTable() {
    static const std::vector<FamilyDevices> table = MakeTable();
    return table;
}

// A linear search with an exact, case-sensitive comparison, so "Aurelia" finds nothing and yields
// null. The header asks callers for lower-case names for this reason.
const FamilyDevices* FindFamily(const std::string& family) {
    const auto& table = DeviceTable();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const FamilyDevices& entry) { return entry.family == family; });
    return it == table.end() ? nullptr : &*it;
}

// Package names must match exactly. For example, "tq144" is found for cirrus but "TQ144" is not.
bool OffersPackage(const FamilyDevices& devices, const std::string& package) {
    return std::find(devices.packages.begin(), devices.packages.end(), package) !=
           devices.packages.end();
}

// Returns a pointer into the static table, or null for a grade the family lacks. Cirrus uses
// kFpgaGrades2, so asking it for "3" gives null.
const SpeedGrade* FindGrade(const FamilyDevices& devices, const std::string& grade) {
    auto it = std::find_if(devices.grades.begin(), devices.grades.end(),
                           [&](const SpeedGrade& entry) { return entry.name == grade; });
    return it == devices.grades.end() ? nullptr : &*it;
}

// Industrial grades get a wider band than commercial ones. For example, a 1.2 V core gives 1.08 to
// 1.32 V when industrial (±10%) and 1.14 to 1.26 V when commercial (±5%).
OperatingRange VoltageRange(double coreVolts, TemperatureClass temperature) {
    const double tolerance = temperature == TemperatureClass::Industrial ? 0.10 : 0.05;
    return {coreVolts * (1.0 - tolerance), coreVolts * (1.0 + tolerance)};
}

// The industrial range equals kWidestTemperature. The commercial range is narrower at both ends.
OperatingRange TemperatureRange(TemperatureClass temperature) {
    if (temperature == TemperatureClass::Industrial)
        return {-40.0, 100.0};
    return {0.0, 85.0};
}

} // namespace Device
