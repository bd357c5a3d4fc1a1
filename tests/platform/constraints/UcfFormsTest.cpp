// The forms real constraints files use: each reads into its kind, and writes back as it was.
#include "Cs/Cs_Kinds.h"
#include "TestSupport.h"
#include "Ucf/Ucf_Document.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::unique_ptr<Ucf_Document> ParseText(const std::string& text,
                                        std::vector<Ucf_Diagnostic>* out = nullptr) {
    std::vector<Ucf_Diagnostic> diagnostics;
    auto doc = Ucf_Document::Parse("t.ucf", text, diagnostics);
    if (out)
        *out = diagnostics;
    return doc;
}

std::string Describe(const std::vector<Ucf_Diagnostic>& diagnostics) {
    std::string text;
    for (const auto& d : diagnostics)
        text += d.Format() + "\n";
    return text;
}

TEST(UcfFormsTest, EveryFormReadsIntoItsKind) {
    struct Row {
        const char* statement;
        const char* kind;
        const char* canonical;
    };
    const Row rows[] = {
        {"TIMESPEC TS01 = PERIOD : ref_grp : 31.25ns : PRIORITY 1;", "PERIOD",
         "TIMESPEC \"TS01\" = PERIOD \"ref_grp\" 31.25 ns HIGH 50% PRIORITY 1;"},
        {"TIMESPEC \"TS02\" = PERIOD : \"clk_grp\" : 20 ns : HIGH : 10 ns;", "PERIOD",
         "TIMESPEC \"TS02\" = PERIOD \"clk_grp\" 20 ns HIGH 10 ns;"},
        {"TIMESPEC \"TS03\" = PERIOD \"clk_grp\" 20 ns HIGH 10 ns;", "PERIOD",
         "TIMESPEC \"TS03\" = PERIOD \"clk_grp\" 20 ns HIGH 10 ns;"},
        {"timespec ts04 = period clk 8 ns low 4;", "PERIOD",
         "TIMESPEC \"ts04\" = PERIOD \"clk\" 8 ns LOW 4 ns;"},
        {"TIMESPEC TS05 = PERIOD : clk : 100MHz : LOW : 40%;", "PERIOD",
         "TIMESPEC \"TS05\" = PERIOD \"clk\" 100 MHz LOW 40%;"},
        {"TIMESPEC TS06 = PERIOD : clk2 : TS05 * 2;", "PERIOD",
         "TIMESPEC \"TS06\" = PERIOD \"clk2\" \"TS05\" * 2 HIGH 50%;"},
        {"NET \"clk\" PERIOD = 500ps HIGH 250 ps;", "PERIOD",
         "NET \"clk\" PERIOD = 500 ps HIGH 250 ps;"},
        {"TIMESPEC TS07 = FROM : PADS : TO : FFS : 30;", "MAXDELAY",
         "TIMESPEC \"TS07\" = FROM \"PADS\" TO \"FFS\" 30;"},
        {"TIMESPEC TS08 = FROM FFS TO PADS 2.5NS;", "MAXDELAY",
         "TIMESPEC \"TS08\" = FROM \"FFS\" TO \"PADS\" 2.5 ns;"},
        {"NET n MAXDELAY = 1.5NS;", "MAXDELAY", "NET \"n\" MAXDELAY = 1.5 ns;"},
        {"NET n MAXSKEW = 500ps;", "MAXSKEW", "NET \"n\" MAXSKEW = 500 ps;"},
        {"NET dq<*> OFFSET = OUT 1.5 ns VALID 2.0 ns BEFORE \"mclk\" RISING;", "OFFSET",
         "NET \"dq<*>\" OFFSET = OUT 1.5 ns VALID 2 ns BEFORE \"mclk\" RISING;"},
        {"NET \"din\" OFFSET = IN 1 ns AFTER \"clk\";", "OFFSET",
         "NET \"din\" OFFSET = IN 1 ns AFTER \"clk\";"},
        {"OFFSET = OUT 3ns BEFORE clk;", "OFFSET", "OFFSET = OUT 3 ns BEFORE \"clk\";"},
        {"OFFSET = IN 2 ns VALID 4 ns AFTER clk;", "OFFSET",
         "OFFSET = IN 2 ns VALID 4 ns AFTER \"clk\";"},
        {"TIMEGRP \"rx\" OFFSET = IN 500ps VALID 1ns AFTER \"rxclk\" FALLING;", "OFFSET",
         "TIMEGRP \"rx\" OFFSET = IN 500 ps VALID 1 ns AFTER \"rxclk\" FALLING;"},
        {"TEMPERATURE = 85C;", "TEMPERATURE", "TEMPERATURE = 85 C;"},
    };
    for (const auto& r : rows) {
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = ParseText(r.statement, &diagnostics);
        ASSERT_TRUE(doc) << r.statement;
        EXPECT_TRUE(diagnostics.empty()) << r.statement << ": " << Describe(diagnostics);
        const auto constraints = doc->GetConstraints();
        ASSERT_EQ(constraints.size(), 1u) << r.statement;
        EXPECT_STREQ(constraints[0]->GetType().GetName(), r.kind) << r.statement;
        EXPECT_EQ(constraints[0]->GetFormattedString("UCF"), r.canonical) << r.statement;
        EXPECT_EQ(doc->Render(), r.statement) << r.statement;
        // The canonical form reads back as the same constraint.
        auto again = ParseText(r.canonical);
        ASSERT_TRUE(again) << r.canonical;
        ASSERT_EQ(again->GetConstraints().size(), 1u) << r.canonical;
        EXPECT_EQ(again->GetConstraints()[0]->GetFormattedString("UCF"), r.canonical);
    }
}

TEST(UcfFormsTest, PulsesAndOffsetTimingsHoldTheirValues) {
    auto doc = ParseText("TIMESPEC TS = PERIOD : g : 20 ns : LOW : 8;\n"
                         "TIMESPEC TP = PERIOD g2 10 ns HIGH 40%;\n"
                         "NET d OFFSET = OUT 1.5 ns VALID 2 ns BEFORE clk;\n"
                         "NET e OFFSET = IN 1 ns AFTER clk;\n"
                         "NET f OFFSET = IN 1 ns BEFORE clk;\n");
    ASSERT_TRUE(doc);
    const auto c = doc->GetConstraints();
    ASSERT_EQ(c.size(), 5u);
    const auto* timed = dynamic_cast<const Cs_Constraint_Period*>(c[0]);
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->GetPulseStart(), Cs_Constraint_Period::PULSE_LOW);
    EXPECT_EQ(timed->GetDutyCycle(), Cs_UnitValue(8, Cs_UnitValue::NS)) << "a bare number is ns";
    const auto* percent = dynamic_cast<const Cs_Constraint_Period*>(c[1]);
    ASSERT_TRUE(percent);
    EXPECT_EQ(percent->GetDutyCycle(), Cs_UnitValue(40, Cs_UnitValue::PERCENT));
    const struct {
        int index;
        Cs_Constraint_Offset::DIRECTION direction;
        Cs_Constraint_Offset::TIMING timing;
        bool valid;
    } offsets[] = {{2, Cs_Constraint_Offset::OUT, Cs_Constraint_Offset::BEFORE, true},
                   {3, Cs_Constraint_Offset::IN, Cs_Constraint_Offset::AFTER, false},
                   {4, Cs_Constraint_Offset::IN, Cs_Constraint_Offset::BEFORE, false}};
    for (const auto& o : offsets) {
        const auto* offset = dynamic_cast<const Cs_Constraint_Offset*>(c[std::size_t(o.index)]);
        ASSERT_TRUE(offset) << o.index;
        EXPECT_EQ(offset->GetDirection(), o.direction) << o.index;
        EXPECT_EQ(offset->GetTiming(), o.timing) << o.index;
        EXPECT_EQ(offset->GetDuration().HasValue(), o.valid) << o.index;
    }
}

// "//" ends a statement's line as "#" does, and a byte-order mark is no part of a statement.
TEST(UcfFormsTest, CommentsAndByteOrderMarksAreNoStatements) {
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
        const auto* source = constraints.back()->GetSourceInfo();
        EXPECT_EQ(source->GetLine(), r.line) << r.what;
        EXPECT_EQ(source->GetColumn(), r.column) << r.what;
        EXPECT_EQ(std::string(source->GetAttrib(Cs_ConstraintSourceInfo::SRC_TEXT)).find('\xEF'),
                  std::string::npos)
            << r.what;
        EXPECT_EQ(doc->Render(), r.text) << r.what;
    }
}

TEST(UcfFormsTest, AByteOrderMarkIsKeptOnSave) {
    auto doc = ParseText("\xEF\xBB\xBFNET a LOC = P1 | SLEW = FAST;\n");
    ASSERT_TRUE(doc);
    doc->GetConstraints()[0]->SetEnabled(false);
    doc->Add(std::make_unique<Cs_Constraint_Temperature>(Cs_UnitValue(85, Cs_UnitValue::CELSIUS)));
    EXPECT_EQ(doc->Render(), "\xEF\xBB\xBFNET a SLEW = FAST;\n#DISABLED# NET \"a\" LOC = P1;\n"
                             "TEMPERATURE = 85 C;\n");
}

TEST(UcfFormsTest, AFileInUtf16GetsOneClearMessage) {
    const std::string rows[] = {
        std::string("\xFF\xFEN\0E\0T\0 \0", 10),
        std::string("\xFE\xFF\0N\0E\0T", 8),
        std::string("N\0E\0T\0 \0a\0", 10),
    };
    for (const auto& text : rows) {
        std::vector<Ucf_Diagnostic> diagnostics;
        EXPECT_FALSE(ParseText(text, &diagnostics));
        ASSERT_EQ(diagnostics.size(), 1u) << Describe(diagnostics);
        EXPECT_EQ(diagnostics[0].severity, Ucf_Diagnostic::Severity::Error);
        EXPECT_NE(diagnostics[0].text.find("UTF-16"), std::string::npos) << diagnostics[0].text;
        EXPECT_EQ(diagnostics[0].line, 1);
        EXPECT_EQ(diagnostics[0].column, 1);
    }
}

// Files in the style of real projects: every statement reads, and they write back unchanged.
TEST(UcfFormsTest, ProjectFilesReadWholeAndRoundTrip) {
    const struct {
        const char* file;
        std::size_t constraints;
        std::size_t periods;
        std::size_t offsets;
    } rows[] = {
        {"carrier-board.ucf", 33, 1, 2},
        {"legacy-timing-crlf.ucf", 11, 4, 2},
        {"byte-order-mark.ucf", 4, 0, 0},
    };
    for (const auto& r : rows) {
        const std::string text =
            VorT::ReadFile(VorT::Repo() + "/tests/data/ucf/projects/" + r.file);
        ASSERT_FALSE(text.empty()) << r.file;
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = Ucf_Document::Parse(r.file, text, diagnostics);
        ASSERT_TRUE(doc) << r.file;
        EXPECT_TRUE(diagnostics.empty()) << r.file << ": " << Describe(diagnostics);
        const auto constraints = doc->GetConstraints();
        EXPECT_EQ(constraints.size(), r.constraints) << r.file;
        const auto count = [&](const Cs_ConstraintType& type) {
            return std::size_t(
                std::count_if(constraints.begin(), constraints.end(),
                              [&](const Cs_Constraint* c) { return &c->GetType() == &type; }));
        };
        EXPECT_EQ(count(Cs_Constraint_Period::Type()), r.periods) << r.file;
        EXPECT_EQ(count(Cs_Constraint_Offset::Type()), r.offsets) << r.file;
        EXPECT_FALSE(doc->IsDirty()) << r.file;
        EXPECT_EQ(doc->Render(), text) << r.file;
        // Disabling every constraint and enabling it again gives the file back.
        for (Cs_Constraint* c : constraints)
            c->SetEnabled(false);
        for (Cs_Constraint* c : constraints)
            c->SetEnabled(true);
        EXPECT_FALSE(doc->IsDirty()) << r.file;
        EXPECT_EQ(doc->Render(), text) << r.file;
    }
}

} // namespace
