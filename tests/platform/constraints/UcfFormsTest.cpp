// The forms real constraints files use: the values they hold, comments of either kind, and
// byte-order marks.
#include "UcfTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace VorT;

TEST(UcfFormsTest, PulsesAndOffsetTimingsHoldTheirValues) {
    // The five statements each give one constraint, so c[i] is the statement on line i+1. The
    // first two are PERIOD timespecs, one written with colons and one with spaces. The last three
    // are OFFSETs.
    auto doc = ParseText("TIMESPEC TS = PERIOD : g : 20 ns : LOW : 8;\n"
                         "TIMESPEC TP = PERIOD g2 10 ns HIGH 40%;\n"
                         "NET d OFFSET = OUT 1.5 ns VALID 2 ns BEFORE clk;\n"
                         "NET e OFFSET = IN 1 ns AFTER clk;\n"
                         "NET f OFFSET = IN 1 ns BEFORE clk;\n");
    ASSERT_TRUE(doc);
    const auto c = doc->GetConstraints();
    ASSERT_EQ(c.size(), 5u);
    // dynamic_cast gives null when the statement was read as another kind of constraint, so the
    // ASSERT stops the test before the pointer is used.
    const auto* timed = dynamic_cast<const Cs_Constraint_Period*>(c[0]);
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->GetPulseStart(), Cs_Constraint_Period::PULSE_LOW);
    // The LOW pulse "8" has no unit and reads as 8 ns. The second period's "40%" stays a
    // percentage.
    EXPECT_EQ(timed->GetDutyCycle(), Cs_UnitValue(8, Cs_UnitValue::NS)) << "a bare number is ns";
    const auto* percent = dynamic_cast<const Cs_Constraint_Period*>(c[1]);
    ASSERT_TRUE(percent);
    EXPECT_EQ(percent->GetDutyCycle(), Cs_UnitValue(40, Cs_UnitValue::PERCENT));
    // Expected fields of the three OFFSET statements, found by their index in c. Only index 2
    // carries "VALID 2 ns", so only its duration has a value.
    const struct {
        int index;
        Cs_Constraint_Offset::DIRECTION direction;
        Cs_Constraint_Offset::TIMING timing;
        bool valid;
    } offsets[] = {{2, Cs_Constraint_Offset::OUT, Cs_Constraint_Offset::BEFORE, true},
                   {3, Cs_Constraint_Offset::IN, Cs_Constraint_Offset::AFTER, false},
                   {4, Cs_Constraint_Offset::IN, Cs_Constraint_Offset::BEFORE, false}};
    for (const auto& o : offsets) {
        // The row keeps the index as an int; it is converted for indexing, and streaming o.index
        // names the failing row.
        const auto* offset = dynamic_cast<const Cs_Constraint_Offset*>(c[std::size_t(o.index)]);
        ASSERT_TRUE(offset) << o.index;
        EXPECT_EQ(offset->GetDirection(), o.direction) << o.index;
        EXPECT_EQ(offset->GetTiming(), o.timing) << o.index;
        EXPECT_EQ(offset->GetDuration().HasValue(), o.valid) << o.index;
    }
}

// "//" ends a statement's line as "#" does, and a byte-order mark is no part of a statement.
TEST(UcfFormsTest, CommentsAndByteOrderMarksAreNoStatements) {
    // Line and column are 1-based and locate where the last constraint starts.
    struct Row {
        const char* what;
        std::string text;
        std::size_t constraints;
        int line;   // of the last constraint
        int column; // of the last constraint
    };
    const Row rows[] = {
        {"// after a statement",
         "NET \"uart_tx\" LOC = P41 | IOSTANDARD = LVCMOS33; // header pin 3\n"
         "NET \"uart_rx\" LOC = P42;\n",
         3, 2, 1},
        {"// on its own line", "// banner\n//\nNET a LOC = P1;\n", 1, 3, 1},
        {"// in a quoted name", "NET \"a//b\" LOC = P1; // c\n", 1, 1, 1},
        {"// after a disabled line", "#DISABLED# NET a TIG; // why\nNET b TIG;\n", 2, 2, 1},
        {"mixed on CRLF lines", "# one\r\nNET a TIG; // two\r\nNET b TIG; # three\r\n", 2, 3, 1},
        {"a byte-order mark", "\xEF\xBB\xBFNET \"a\" LOC = P1;\nNET b LOC = P2;", 2, 2, 1},
        {"a byte-order mark before the first statement", "\xEF\xBB\xBFNET \"a\" LOC = P1;", 1, 1,
         1},
    };
    for (const auto& r : rows) {
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = ParseText(r.text, &diagnostics);
        ASSERT_TRUE(doc) << r.what;
        EXPECT_TRUE(diagnostics.empty()) << r.what << ": " << Describe(diagnostics);
        const auto constraints = doc->GetConstraints();
        ASSERT_EQ(constraints.size(), r.constraints) << r.what;
        // back() is the last constraint, the one whose position each row records.
        const auto* source = constraints.back()->GetSourceInfo();
        EXPECT_EQ(source->GetLine(), r.line) << r.what;
        EXPECT_EQ(source->GetColumn(), r.column) << r.what;
        // The statement's source text must not hold 0xEF, the mark's first byte, so the mark is
        // not part of it.
        EXPECT_EQ(std::string(source->GetAttrib(Cs_ConstraintSourceInfo::SRC_TEXT)).find('\xEF'),
                  std::string::npos)
            << r.what;
        // With no edits, Render gives back the bytes as read, with comments, CRLF and the mark.
        EXPECT_EQ(doc->Render(), r.text) << r.what;
    }
}

TEST(UcfFormsTest, AByteOrderMarkIsKeptOnSave) {
    auto doc = ParseText("\xEF\xBB\xBFNET a LOC = P1 | SLEW = FAST;\n");
    ASSERT_TRUE(doc);
    // Disabling LOC splits the list. The live line keeps SLEW, still after the mark, and LOC
    // follows on its own "#DISABLED#" line with the net name quoted. The added TEMPERATURE goes
    // last.
    doc->GetConstraints()[0]->SetEnabled(false);
    doc->Add(std::make_unique<Cs_Constraint_Temperature>(Cs_UnitValue(85, Cs_UnitValue::CELSIUS)));
    EXPECT_EQ(doc->Render(), "\xEF\xBB\xBFNET a SLEW = FAST;\n#DISABLED# NET \"a\" LOC = P1;\n"
                             "TEMPERATURE = 85 C;\n");
}

TEST(UcfFormsTest, AFileInUtf16GetsOneClearMessage) {
    // Two rows start with a byte-order mark in either byte order; the other two have none and put
    // a NUL after, or before, each letter. The lengths are given explicitly because a std::string
    // built from a char pointer stops at the first NUL.
    const std::string rows[] = {
        std::string("\xFF\xFEN\0E\0T\0 \0", 10),
        std::string("\xFE\xFF\0N\0E\0T", 8),
        std::string("N\0E\0T\0 \0a\0", 10),
        std::string("\0N\0E\0T\0 \0a", 10),
    };
    for (const auto& text : rows) {
        std::vector<Ucf_Diagnostic> diagnostics;
        // A failed parse gives a null document and exactly one error at 1:1 naming UTF-16.
        EXPECT_FALSE(ParseText(text, &diagnostics));
        ASSERT_EQ(diagnostics.size(), 1u) << Describe(diagnostics);
        EXPECT_EQ(diagnostics[0].severity, Ucf_Diagnostic::Severity::Error);
        EXPECT_NE(diagnostics[0].text.find("UTF-16"), std::string::npos) << diagnostics[0].text;
        EXPECT_EQ(diagnostics[0].line, 1);
        EXPECT_EQ(diagnostics[0].column, 1);
    }
    // A comment may hold NULs: beside control bytes they are no UTF-16.
    EXPECT_TRUE(ParseText(std::string("#\0\x01\0A\nNET a TIG;\n", 17)));
}

} // namespace
