/*
 * Checks the device table against the family list. It needs one entry per family, in the same
 * order, and each entry must be found by name. Packages must be distinct and two to four in
 * number, and there must be two or three grades named from the set for the family's kind.
 * Product-term families must have a 3.3 or 1.8 V core supply, and the first grade must be
 * industrial.
 */
#include "DeviceTable.h"
#include "PM/Families.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every family in order, with two to four packages and two to three grades of its own kind;
// product-term families on their own supplies.
TEST(DeviceTableTest, CoversEveryFamilyInOrderWithItsPackagesGradesAndSupply) {
    // Product-term grades are 5, 7 and 10, and the others are 1, 2 and 3. A grade of the wrong
    // kind therefore counts 0.
    const std::set<std::string> cpldGrades{"5", "7", "10"};
    const std::set<std::string> fpgaGrades{"1", "2", "3"};
    const auto& table = Device::DeviceTable();
    ASSERT_EQ(table.size(), PM::kFamilyCount);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Device::FamilyDevices& devices = table[i];
        SCOPED_TRACE("family " + devices.family);
        EXPECT_EQ(devices.family, PM::kFamilies[i].name);
        // FindFamily must return the address of this very table entry.
        EXPECT_EQ(Device::FindFamily(devices.family), &devices);
        EXPECT_GE(devices.packages.size(), 2u);
        EXPECT_LE(devices.packages.size(), 4u);
        EXPECT_GE(devices.grades.size(), 2u);
        EXPECT_LE(devices.grades.size(), 3u);
        // The set drops repeats, so its size falls below the list's when a package repeats.
        EXPECT_EQ(std::set<std::string>(devices.packages.begin(), devices.packages.end()).size(),
                  devices.packages.size())
            << "packages repeat";
        const bool cpld = PM::kFamilies[i].isCpld;
        // Only product-term families are held to 3.3 or 1.8 V.
        EXPECT_TRUE(!cpld || devices.coreVolts == 3.3 || devices.coreVolts == 1.8);
        for (const auto& grade : devices.grades)
            EXPECT_EQ((cpld ? cpldGrades : fpgaGrades).count(grade.name), 1u) << grade.name;
        EXPECT_EQ(devices.grades.front().temperature, Device::TemperatureClass::Industrial)
            << "the slowest grade is the industrial one";
    }
}

} // namespace
