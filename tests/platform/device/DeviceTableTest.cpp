#include "DeviceTable.h"
#include "PM/Families.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DeviceTableTest, CoversEveryFamilyInOrderWithTwoToFourPackagesAndTwoToThreeGrades) {
    const auto& table = Device::DeviceTable();
    ASSERT_EQ(table.size(), PM::kFamilyCount);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Device::FamilyDevices& devices = table[i];
        SCOPED_TRACE("family " + devices.family);
        EXPECT_EQ(devices.family, PM::kFamilies[i].name);
        EXPECT_GE(devices.packages.size(), 2u);
        EXPECT_LE(devices.packages.size(), 4u);
        EXPECT_GE(devices.grades.size(), 2u);
        EXPECT_LE(devices.grades.size(), 3u);
        EXPECT_EQ(std::set<std::string>(devices.packages.begin(), devices.packages.end()).size(),
                  devices.packages.size())
            << "packages repeat";
        EXPECT_EQ(Device::FindFamily(devices.family), &devices);
    }
}

TEST(DeviceTableTest, ProductTermFamiliesUseTheirOwnSuppliesAndGrades) {
    const std::set<std::string> cpldGrades{"5", "7", "10"};
    const std::set<std::string> fpgaGrades{"1", "2", "3"};
    for (std::size_t i = 0; i < PM::kFamilyCount; ++i) {
        const Device::FamilyDevices& devices = Device::DeviceTable()[i];
        SCOPED_TRACE("family " + devices.family);
        const bool cpld = PM::kFamilies[i].isCpld;
        if (cpld) {
            EXPECT_TRUE(devices.coreVolts == 3.3 || devices.coreVolts == 1.8);
        }
        const auto& allowed = cpld ? cpldGrades : fpgaGrades;
        for (const auto& grade : devices.grades)
            EXPECT_EQ(allowed.count(grade.name), 1u) << "grade " << grade.name;
        EXPECT_EQ(devices.grades.front().temperature, Device::TemperatureClass::Industrial)
            << "the slowest grade is the industrial one";
    }
}

} // namespace
