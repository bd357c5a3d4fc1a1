// Edits of one attribute of a "|" list touch only that attribute's bytes.
#include "UcfTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace VorT;

// One edit as a letter and a digit, the index among the constraints the document still holds:
// d(isable), e(nable), r(emove), v(alue "X").
void Apply(Ucf_Document& doc, char op, std::size_t index) {
    Cs_Constraint* c = doc.GetConstraints().at(index);
    if (op == 'd' || op == 'e')
        c->SetEnabled(op == 'e');
    else if (op == 'r')
        doc.Remove(c);
    else
        static_cast<Cs_Constraint_Unsupported*>(c)->SetValueText("X");
}

TEST(UcfListEditTest, EditingOneAttributeKeepsTheOthersAsWritten) {
    const std::string aligned =
        "NET \"led<0>\"   LOC = \"P12\"  | IOSTANDARD = LVCMOS33 | SLEW = SLOW ;  # red\n";
    const std::string multiLine = "NET sd_dq[*]   IOSTANDARD = LVCMOS33\r\n"
                                  "             | SLEW       = FAST\r\n"
                                  "             | DRIVE      = 12 ; // bus\r\n"
                                  "NET next LOC = P1;\r\n";
    // The two statements of a missing ";" edit apart; a save of edits writes the missing ";",
    // so that taking the second away cannot join the first to what follows.
    const std::string split = "NET \"a\" LOC = P1 | SLEW = FAST\nNET \"b\" LOC = P2;\n";
    // One statement only while its last attribute is there: without it, the lines would read as
    // two statements.
    const std::string oneWhole = "NET a KEEP =\nOFFSET = OUT 1 ns BEFORE clk | TIG;\n";
    struct Row {
        const char* what;
        const std::string& text;
        const char* edits; // letter and digit pairs, as Apply takes them
        const char* rendered;
    };
    const Row rows[] = {
        {"disable the middle", aligned, "d1",
         "NET \"led<0>\"   LOC = \"P12\"  | SLEW = SLOW ;  # red\n"
         "#DISABLED# NET \"led<0>\" IOSTANDARD = LVCMOS33;\n"},
        {"remove the first", aligned, "r0",
         "NET \"led<0>\"   IOSTANDARD = LVCMOS33 | SLEW = SLOW ;  # red\n"},
        {"remove the last", aligned, "r2",
         "NET \"led<0>\"   LOC = \"P12\"  | IOSTANDARD = LVCMOS33 ;  # red\n"},
        {"change the middle", aligned, "v1",
         "NET \"led<0>\"   LOC = \"P12\"  | IOSTANDARD = X | SLEW = SLOW ;  # red\n"},
        {"remove two", aligned, "r2r0", "NET \"led<0>\"   IOSTANDARD = LVCMOS33 ;  # red\n"},
        {"disable all", aligned, "d0d1d2",
         "#DISABLED# NET \"led<0>\" LOC = \"P12\";  # red\n"
         "#DISABLED# NET \"led<0>\" IOSTANDARD = LVCMOS33;\n"
         "#DISABLED# NET \"led<0>\" SLEW = SLOW;\n"},
        {"remove all", aligned, "r2r1r0", "  # red\n"},
        {"disable then enable", aligned, "d1d0e1e0", aligned.c_str()},
        {"remove over lines", multiLine, "r1",
         "NET sd_dq[*]   IOSTANDARD = LVCMOS33\r\n"
         "             | DRIVE      = 12 ; // bus\r\n"
         "NET next LOC = P1;\r\n"},
        {"disable over lines", multiLine, "d0",
         "NET sd_dq[*]   SLEW       = FAST\r\n"
         "             | DRIVE      = 12 ; // bus\r\n"
         "#DISABLED# NET \"sd_dq[*]\" IOSTANDARD = LVCMOS33;\r\n"
         "NET next LOC = P1;\r\n"},
        {"disable and enable over lines", multiLine, "d2d1e2e1", multiLine.c_str()},
        {"disable the first before a missing ';'", split, "d0",
         "NET \"a\" SLEW = FAST;\n#DISABLED# NET \"a\" LOC = P1;\nNET \"b\" LOC = P2;\n"},
        {"remove after a missing ';'", split, "r2", "NET \"a\" LOC = P1 | SLEW = FAST;\n"},
        {"change after a missing ';'", split, "v2",
         "NET \"a\" LOC = P1 | SLEW = FAST;\nNET \"b\" LOC = X;\n"},
        {"remove what keeps the lines one statement", oneWhole, "r1",
         "NET a KEEP = OFFSET = OUT 1 ns BEFORE clk;\n"},
    };
    for (const auto& r : rows) {
        auto doc = ParseText(r.text);
        ASSERT_TRUE(doc) << r.what;
        for (const char* e = r.edits; *e; e += 2)
            Apply(*doc, e[0], std::size_t(e[1] - '0'));
        const std::string rendered = doc->Render();
        EXPECT_EQ(rendered, r.rendered) << r.what;
        // What was written reads back as the same constraints.
        auto again = ParseText(rendered);
        ASSERT_TRUE(again) << r.what;
        std::size_t live = 0;
        for (const Cs_Constraint* c : doc->GetConstraints())
            live += doc->Contains(c);
        EXPECT_EQ(again->GetConstraints().size(), live) << r.what;
    }
}

// After a save the statement's new text is the one later edits keep as written.
TEST(UcfListEditTest, EditsAfterASaveKeepTheSavedText) {
    TempDir dir;
    const std::string path = dir.path + "/s.ucf";
    auto doc = Open(path, "NET a   LOC = P1 |  SLEW = FAST |  DRIVE = 8;  # pins\n"
                          "CONFIG PART = aurelia-cg196-2;\n");
    ASSERT_TRUE(doc);
    auto c = doc->GetConstraints();
    ASSERT_EQ(c.size(), 4u);
    static_cast<Cs_Constraint_Unsupported*>(c[1])->SetValueText("SLOW");
    c[2]->SetEnabled(false);
    static_cast<Cs_Constraint_Unsupported*>(c[3])->SetValueText("wren-qf48-1");
    std::string error;
    ASSERT_TRUE(doc->Save(error)) << error;
    EXPECT_EQ(ReadFile(path), "NET a   LOC = P1 |  SLEW = SLOW;  # pins\n"
                              "#DISABLED# NET \"a\" DRIVE = 8;\n"
                              "CONFIG PART = wren-qf48-1;\n");
    c[3]->SetEnabled(false);
    c[3]->SetEnabled(true);
    c[2]->SetEnabled(true);
    static_cast<Cs_Constraint_Unsupported*>(c[0])->SetValueText("P7");
    EXPECT_EQ(doc->Render(), "NET a   LOC = P7 |  SLEW = SLOW | DRIVE = 8;  # pins\n"
                             "CONFIG PART = wren-qf48-1;\n");
}

} // namespace
