// Mistakes in constraints files are reported where the user made them, and lose no statement.
#include "UcfTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace VorT;

TEST(UcfMistakesTest, EachMistakeIsReportedAtItsWordAndLosesNoStatement) {
    struct Row {
        const char* what;
        const char* text;
        int line;
        int column;
        const char* message;     // a part of the one message
        std::size_t constraints; // read into the model
    };
    const Row rows[] = {
        {"missing ';' before a NET", "NET \"a\" LOC = P1\nNET \"b\" LOC = P2;\n", 1, 17,
         "missing ';' before line 2", 2},
        {"missing ';' before a TIMESPEC, blank lines between",
         "NET clk TNM_NET = g\n\n  TIMESPEC TS = PERIOD g 10 ns;\n", 1, 20,
         "missing ';' before line 3", 2},
        {"missing ';' on CRLF lines, with a comment after",
         "INST u1 IOB = TRUE  \r\nPIN u1.D TNM = d; # d\r\n", 1, 19, "missing ';' before line 2",
         2},
        {"missing ';' after unknown text", "FROBNICATE x\nNET b LOC = P2;\n", 1, 13,
         "missing ';' before line 2", 1},
        {"missing ';' at the end of the file", "NET a LOC = P1;\nNET b LOC = P2  ", 2, 15,
         "missing ';' at the end of the statement", 2},
        {"missing ';' before a comment", "NET a LOC = P1 # pin\nNET b LOC = P2;\n", 1, 15,
         "missing ';' at the end of the statement", 2},
        {"unclosed quote, closed by the next line's quote",
         "NET \"a\" LOC = \"P1;\nNET \"b\" LOC = P2;\n", 1, 15, "a quote that never closes", 0},
        {"unclosed quote in the last statement", "NET a LOC = P1;\nNET \"b LOC = P2;\n", 2, 5,
         "a quote that never closes", 0},
        {"unknown unit, glued", "TIMESPEC TS = PERIOD g 10nss;\n", 1, 24,
         "cannot read the timespec TS: the unit 'nss' is unknown", 0},
        {"unknown unit, apart", "NET n PERIOD = 10 nss HIGH 50%;\n", 1, 19,
         "cannot read the PERIOD attribute: the unit 'nss' is unknown", 0},
        {"no number after HIGH :", "TIMESPEC TS = PERIOD : g : 10 ns : HIGH : ;\n", 1, 42,
         "a number is expected after HIGH", 0},
        {"a frequency as the first pulse", "TIMESPEC TS = PERIOD g 10 ns HIGH 5 MHz;\n", 1, 35,
         "a time or a percentage is expected after HIGH", 0},
        {"no BEFORE or AFTER", "OFFSET = IN 2 ns \"clk\";\n", 1, 18,
         "cannot read the OFFSET: BEFORE or AFTER is expected, not 'clk'", 0},
        {"no clock", "NET d OFFSET = OUT 2 ns AFTER;\n", 1, 30,
         "a name is expected after AFTER, not the end of the statement", 0},
        {"a word that does not belong", "NET n MAXSKEW = 1 ns SOON | LOC = P1;\n", 1, 22,
         "cannot read the MAXSKEW attribute: 'SOON' is not expected here", 0},
        {"a value without '='", "NET \"a\" IOSTANDARD LVCMOS33 | LOC = P1;\n", 1, 20,
         "cannot read the IOSTANDARD attribute: 'LVCMOS33' follows IOSTANDARD without '='", 0},
        {"one message for a bad attribute in a list",
         "NET n LOC = P1 | MAXDELAY = fast | SLEW = FAST | MAXSKEW = x;\n", 1, 29,
         "a number is expected after MAXDELAY =", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = Ucf_Document::Parse("m.ucf", r.text, diagnostics);
        // Unknown text has a message of its own besides the missing ";".
        const bool unknown = std::string(r.what).find("unknown text") != std::string::npos;
        ASSERT_EQ(diagnostics.size(), unknown ? 2u : 1u) << Describe(diagnostics);
        const Ucf_Diagnostic& d = diagnostics.back();
        SCOPED_TRACE(d.Format());
        EXPECT_EQ(d.line, r.line);
        EXPECT_EQ(d.column, r.column);
        EXPECT_NE(d.text.find(r.message), std::string::npos);
        if (d.severity == Ucf_Diagnostic::Severity::Error) {
            EXPECT_FALSE(doc);
            continue;
        }
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->GetConstraints().size(), r.constraints);
        EXPECT_EQ(doc->Render(), r.text) << "the bytes stay as written";
    }
}

// A disabled line after statement text without its ";" is a disabled constraint when, enabled,
// it would read as a statement of its own, and a plain comment when it would join that text.
// A disabled line may also keep the comment of the line it was split from; anything else after
// its statement makes it a plain comment.
TEST(UcfMistakesTest, ADisabledLineAfterUnfinishedTextIsReadAsItWouldBeEnabled) {
    constexpr std::size_t kUnchecked = ~std::size_t(0);
    const struct {
        const char* text;
        std::size_t constraints, disabled;
    } rows[] = {
        {"FROBNICATE x\n#DISABLED# NET \"rx\" LOC = P42;\n", 1, 1},
        {"NET a TIG\n#DISABLED# NET b TIG;\n", 2, 1},
        {"NET a TIG #DISABLED# NET b TIG;\n", kUnchecked, 0},
        {"TIMEGRP \"g\"\n#DISABLED# OFFSET = IN 2 ns BEFORE clk;\n", kUnchecked, 0},
        {"#DISABLED# NET \"a\" TIG;\n", 1, 1},
        {"#DISABLED# NET \"a\" IOSTANDARD = LVCMOS33;   # oscillator\n", 1, 1},
        {"#DISABLED# NET \"a#b\" TIG;\t\n", 1, 1},
        {"#DISABLED# NET \"a\" TIG; NET \"b\" TIG;\n", 0, 0},
        {"#DISABLED# NET \"a\" TIG # no semicolon\n", 0, 0},
        {"#DISABLED# NET \"a\" TIG\n", 0, 0},
        {"#DISABLED# this is prose;\n", 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        auto doc = ParseText(r.text);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Render(), r.text);
        const std::size_t count = doc->GetConstraints().size();
        EXPECT_TRUE(r.constraints == kUnchecked || count == r.constraints) << count;
        std::size_t disabled = 0;
        for (Cs_Constraint* c : doc->GetConstraints())
            if (!c->IsEnabled()) {
                ++disabled;
                c->SetEnabled(true);
            }
        EXPECT_EQ(disabled, r.disabled);
        // Enabled, the constraints read back the same.
        auto again = ParseText(doc->Render());
        ASSERT_TRUE(again) << doc->Render();
        EXPECT_EQ(again->GetConstraints().size(), count) << doc->Render();
    }
}

// A missing ";" before a statement that does not read: the first still reads, and each
// mistake is told of where it stands.
TEST(UcfMistakesTest, AMissingSemicolonBeforeAnUnreadableStatementKeepsTheFirst) {
    std::vector<Ucf_Diagnostic> diagnostics;
    auto doc = Ucf_Document::Parse(
        "m.ucf", "NET \"a\" LOC = \"P12\"\nNET \"b\" LOC = P13 | IOSTANDARD LVCMOS33;\n",
        diagnostics);
    ASSERT_TRUE(doc);
    ASSERT_EQ(diagnostics.size(), 2u) << Describe(diagnostics);
    EXPECT_EQ(diagnostics[0].Format(), "m.ucf:1:20: warning: missing ';' before line 2: the "
                                       "statement ends here and the next begins on that line");
    EXPECT_EQ(diagnostics[1].line, 2);
    ASSERT_EQ(doc->GetConstraints().size(), 1u);
    EXPECT_EQ(doc->GetConstraints()[0]->GetFormattedString("UCF"), "NET \"a\" LOC = \"P12\";");
}

} // namespace
