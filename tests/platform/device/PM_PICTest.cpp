/*
 * Checks how a personality reads a part text of family, package and grade joined by dashes. Letter
 * case is ignored and the pieces come back lowercase. A missing grade is accepted, and text that
 * matches no table entry leaves family and package empty. fill_defaults sets the slowest grade
 * once, and only for a known part that had none.
 */
#include "PM/PM_PIC.h"

#include <gtest/gtest.h>

namespace {

TEST(PM_PICTest, ReadsPartsOfTheDeviceTableAndRefusesOthers) {
    struct Row {
        const char* part;
        const char* family;
        const char* package;
        const char* grade;
    };
    const Row rows[] = {
        {"aurelia-cg196-2", "aurelia", "cg196", "2"},
        {"AURELIA-CG196-2", "aurelia", "cg196", "2"},
        {"Aurelia-Cg196-3", "aurelia", "cg196", "3"},
        {"quartz9-ff1517-1", "quartz9", "ff1517", "1"},
        {"zephyr2-qf32-5", "zephyr2", "qf32", "5"},
        {"Wren-PC84-10", "wren", "pc84", "10"},
        {"lumen4-fg676", "lumen4", "fg676", ""},
    };
    // The refused texts are an unknown family, a package or grade the family lacks, a grade of the
    // other kind, empty or trailing pieces, and one piece too many.
    for (const char* part : {"unknown-cg196-2", "aurelia-vq44-2", "umbra-cg196-10",
                             "aurelia-cg196-9", "cirrus-tq144-3", "", "-", "aurelia", "aurelia--2",
                             "aurelia-cg196-", "-cg196-2", "aurelia-cg196-2-1"}) {
        SCOPED_TRACE(std::string("part '") + part + "'");
        PM_PIC pic(part);
        EXPECT_FALSE(pic.IsKnown());
        EXPECT_FALSE(PM_PIC::IsKnownPart(part));
        EXPECT_EQ(pic.get_package(), nullptr);
        EXPECT_EQ(pic.FamilyName(), "");
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("part '") + row.part + "'");
        PM_PIC pic(row.part);
        EXPECT_TRUE(pic.IsKnown());
        EXPECT_TRUE(PM_PIC::IsKnownPart(row.part));
        ASSERT_NE(pic.get_package(), nullptr);
        EXPECT_STREQ(pic.get_package(), row.package);
        // get_package points into the stored Package string, so the pointer lives only as long as
        // pic.
        EXPECT_EQ(pic.get_package(), pic.Package().data()) << "points into the object";
        EXPECT_EQ(pic.FamilyName(), row.family);
        EXPECT_EQ(pic.Package(), row.package);
        EXPECT_EQ(pic.SpeedGrade(), row.grade);
    }
}

TEST(PM_PICTest, FillDefaultsGivesTheSlowestGradeOnlyWhenNoneWasGiven) {
    struct Row {
        const char* part;
        // The count fill_defaults returns. The slowest grade depends on the family: "1" in the
        // first row, "10" in the next two.
        unsigned char filled;
        const char* gradeAfter;
    };
    const Row rows[] = {
        {"aurelia-cg196", 1, "1"},   {"umbra-vq44", 1, "10"},  {"wren-tq100", 1, "10"},
        {"aurelia-cg196-3", 0, "3"}, {"xylem-cp56-5", 0, "5"}, {"nosuch-cg196", 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("part '") + row.part + "'");
        PM_PIC pic(row.part);
        EXPECT_EQ(pic.fill_defaults(), row.filled);
        EXPECT_EQ(pic.SpeedGrade(), row.gradeAfter);
        // The second call finds the grade already set, or the part unknown, and returns 0.
        EXPECT_EQ(pic.fill_defaults(), 0) << "a second fill has nothing left to do";
    }
}

} // namespace
