/*
 * Checks the operating ranges a speed controller reports from a device personality. The supply
 * window follows the family's core voltage, and the temperature window follows the grade's class.
 * A missing or unknown part gets the widest limits. RangesOf gathers all four bounds from one
 * controller, and the last test walks every family, package and grade of the device table.
 */
#include "Dly/Dly_SpeedController.h"
#include "DeviceTable.h"
#include "PM/PM_PIC.h"

#include <gtest/gtest.h>

namespace {

struct Ranges {
    double voltageLow, voltageHigh, temperatureLow, temperatureHigh;
};

Ranges RangesOf(const Dly_SpeedController& controller) {
    // Value-initialized, so any bound the controller does not write reads as 0.
    Ranges r{};
    controller.GetVoltageRange(&r.voltageLow, &r.voltageHigh);
    controller.GetTemperatureRange(&r.temperatureLow, &r.temperatureHigh);
    return r;
}

TEST(Dly_SpeedControllerTest, RangesFollowFamilySupplyAndGradeClass) {
    struct Row {
        const char* part;
        Ranges expected;
    };
    // The 0 to 85 rows are core voltage ±5%, e.g. 1.2 × 0.95 = 1.14. The -40 to 100 rows are ±10%,
    // e.g. 1.2 × 0.9 = 1.08 and 1.8 × 1.1 = 1.98. The part with no grade gets the grade-1 ranges,
    // and the unknown family gets the widest ranges.
    const Row rows[] = {
        {"aurelia-cg196-2", {1.14, 1.26, 0.0, 85.0}},
        {"aurelia-cg196-1", {1.08, 1.32, -40.0, 100.0}},
        {"aurelia-cg196", {1.08, 1.32, -40.0, 100.0}},
        {"garnet7-ff1156-3", {0.95, 1.05, 0.0, 85.0}},
        {"fennel-pq208-2", {1.425, 1.575, 0.0, 85.0}},
        {"umbra-tq100-5", {3.135, 3.465, 0.0, 85.0}},
        {"vesper-cp56-10", {1.62, 1.98, -40.0, 100.0}},
        {"nosuch-cg196-2", {0.9, 3.63, -40.0, 100.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("part '") + row.part + "'");
        PM_PIC pic(row.part);
        const Ranges got = RangesOf(Dly_SpeedController(&pic));
        // Voltages are products such as 1.5 × 1.05, which may not be exact in binary, so they get
        // a tolerance. Temperatures are whole numbers and are compared exactly.
        EXPECT_NEAR(got.voltageLow, row.expected.voltageLow, 1e-9);
        EXPECT_NEAR(got.voltageHigh, row.expected.voltageHigh, 1e-9);
        EXPECT_DOUBLE_EQ(got.temperatureLow, row.expected.temperatureLow);
        EXPECT_DOUBLE_EQ(got.temperatureHigh, row.expected.temperatureHigh);
    }
}

TEST(Dly_SpeedControllerTest, MissingPersonalityGetsTheWidestLimits) {
    // A personality built without a part has to behave the same as no personality at all.
    const PM_PIC unknown;
    const PM_PIC* const personalities[] = {nullptr, &unknown};
    for (const PM_PIC* personality : personalities) {
        const Ranges got = RangesOf(Dly_SpeedController(personality));
        EXPECT_DOUBLE_EQ(got.voltageLow, 0.9);
        EXPECT_DOUBLE_EQ(got.voltageHigh, 3.63);
        EXPECT_DOUBLE_EQ(got.temperatureLow, -40.0);
        EXPECT_DOUBLE_EQ(got.temperatureHigh, 100.0);
    }
    // low starts at -1 so a write to it shows; the null high output must be skipped.
    double low = -1.0;
    Dly_SpeedController(nullptr).GetVoltageRange(&low, nullptr);
    Dly_SpeedController(nullptr).GetTemperatureRange(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(low, 0.9) << "a null output is skipped, the other still written";
}

// Each table part must be known, its core voltage must lie strictly inside its supply window, and
// both windows must stay within the widest limits. The 1e-9 allows for rounding in the voltage
// products.
TEST(Dly_SpeedControllerTest, EveryPartOfTheTableIsKnownWithOrderedRangesWithinTheWidest) {
    for (const auto& devices : Device::DeviceTable())
        for (const auto& package : devices.packages)
            for (const auto& grade : devices.grades) {
                const std::string part = devices.family + "-" + package + "-" + grade.name;
                SCOPED_TRACE(part);
                PM_PIC pic(part);
                ASSERT_TRUE(pic.IsKnown());
                const Ranges got = RangesOf(Dly_SpeedController(&pic));
                EXPECT_LT(got.voltageLow, devices.coreVolts);
                EXPECT_GT(got.voltageHigh, devices.coreVolts);
                EXPECT_LT(got.temperatureLow, got.temperatureHigh);
                EXPECT_GE(got.voltageLow, Device::kWidestVoltage.low - 1e-9);
                EXPECT_LE(got.voltageHigh, Device::kWidestVoltage.high + 1e-9);
                EXPECT_GE(got.temperatureLow, Device::kWidestTemperature.low);
                EXPECT_LE(got.temperatureHigh, Device::kWidestTemperature.high);
            }
}

} // namespace
