// Device personalities from part texts, and the operating ranges of their speed data.
#include "Dly/Dly_SpeedController.h"
#include "PM/Families.h"
#include "PM/PM_PIC.h"

#include <gtest/gtest.h>

namespace {

TEST(Device, PartTextsNameAKnownDeviceOrNone) {
    // A null package means the part must be refused. The grade is checked only for known parts,
    // and an empty grade means none was given.
    struct Row {
        const char* part;
        const char* package; // null: unknown
        const char* grade;
    } rows[] = {
        {"aurelia-cg196-2", "cg196", "2"},
        {"AURELIA-CG196-2", "cg196", "2"},
        {"umbra-vq44-7", "vq44", "7"},
        {"aurelia-cg196", "cg196", ""},
        {"aurelia-cg196-9", nullptr, "9"},
        {"aurelia-vq44-2", nullptr, "2"},
        {"nosuch-cg196-2", nullptr, "2"},
        {"", nullptr, ""},
        {"-", nullptr, ""},
        {"aurelia", nullptr, ""},
        {"aurelia--2", nullptr, "2"},
    };
    for (const auto& row : rows) {
        PM_PIC pic(row.part);
        const char* package = pic.get_package();
        // Both sides map null to "(none)", so a null result compares as text instead of being
        // dereferenced.
        EXPECT_EQ(package ? std::string(package) : "(none)", row.package ? row.package : "(none)")
            << row.part;
        EXPECT_EQ(PM_PIC::IsKnownPart(row.part), row.package != nullptr) << row.part;
        if (row.package) {
            EXPECT_EQ(pic.GetSpeedGrade(), row.grade) << row.part;
        }
    }
    // A personality built with no part has no package.
    EXPECT_EQ(PM_PIC().get_package(), nullptr);
}

TEST(Device, DefaultsFillTheSlowestGradeOnce) {
    PM_PIC pic("aurelia-cg196");
    // fill_defaults returns how many fields it set. A known part without a grade gets "1" and
    // returns 1; a second call returns 0, and an unknown part returns 0.
    EXPECT_EQ(pic.fill_defaults(), 1);
    EXPECT_EQ(pic.GetSpeedGrade(), "1");
    EXPECT_EQ(pic.fill_defaults(), 0);
    PM_PIC unknown("nosuch-x-1");
    EXPECT_EQ(unknown.fill_defaults(), 0);
}

TEST(Device, EveryFamilyAndGradeHasAnOrderedRange) {
    // Every package and grade is crossed with each family. Combinations the family does not offer
    // have no package and are skipped, and each family must offer at least one.
    const char* grades[] = {"1", "2", "3", "5", "7", "10"};
    const char* packages[] = {"cg196", "tq144", "fg484", "bg256", "vq44",  "tq100",  "qn32",
                              "qn48",  "cg121", "fg256", "fg676", "fg900", "fg1156", "vq64"};
    for (const auto& family : PM::kFamilies) {
        int known = 0;
        for (const char* package : packages)
            for (const char* grade : grades) {
                PM_PIC pic(std::string(family.name) + "-" + package + "-" + grade);
                if (!pic.get_package())
                    continue;
                ++known;
                Dly_SpeedController speed(&pic);
                double low = 0, high = 0;
                speed.GetVoltageRange(&low, &high);
                EXPECT_LT(0, low) << family.name;
                EXPECT_LT(low, high) << family.name;
                speed.GetTemperatureRange(&low, &high);
                EXPECT_LT(low, high) << family.name;
            }
        EXPECT_GT(known, 0) << family.name << " offers no device";
    }
}

TEST(Device, RangesFollowFamilyAndGrade) {
    double low = 0, high = 0;
    // For the grade-2 part the supply is 1.2 V ±5%, which gives 1.14 to 1.26, and the temperature
    // window is 0 to 85. For grade 1 the low end moves to -40.
    PM_PIC commercial("aurelia-cg196-2");
    Dly_SpeedController(&commercial).GetTemperatureRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 85);
    PM_PIC industrial("aurelia-cg196-1");
    Dly_SpeedController(&industrial).GetTemperatureRange(&low, &high);
    EXPECT_EQ(low, -40);
    Dly_SpeedController(&commercial).GetVoltageRange(&low, &high);
    EXPECT_DOUBLE_EQ(low, 1.14);
    EXPECT_DOUBLE_EQ(high, 1.26);
    // With no personality the temperature window is -40 to 100. Null outputs must simply be
    // skipped.
    Dly_SpeedController unknown(nullptr);
    unknown.GetTemperatureRange(&low, &high);
    EXPECT_EQ(low, -40);
    EXPECT_EQ(high, 100);
    unknown.GetVoltageRange(nullptr, nullptr);
}

} // namespace
