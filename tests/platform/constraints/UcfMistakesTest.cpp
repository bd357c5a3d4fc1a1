// Mistakes in constraints files are reported where the user made them, and lose no statement.
#include "Cs/Cs_Kinds.h"
#include "Ucf/Ucf_Document.h"

#include <gtest/gtest.h>

namespace {

std::string Describe(const std::vector<Ucf_Diagnostic>& diagnostics) {
    std::string text;
    for (const auto& d : diagnostics)
        text += d.Format() + "\n";
    return text;
}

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
        {"one message for a bad attribute in a list",
         "NET n LOC = P1 | MAXDELAY = fast | SLEW = FAST | MAXSKEW = x;\n", 1, 29,
         "a number is expected after MAXDELAY =", 0},
    };
    for (const auto& r : rows) {
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = Ucf_Document::Parse("m.ucf", r.text, diagnostics);
        // Unknown text has a message of its own besides the missing ";".
        const bool unknown = std::string(r.what).find("unknown text") != std::string::npos;
        ASSERT_EQ(diagnostics.size(), unknown ? 2u : 1u) << r.what << ":\n"
                                                         << Describe(diagnostics);
        const Ucf_Diagnostic& d = diagnostics.back();
        EXPECT_EQ(d.line, r.line) << r.what << ": " << d.Format();
        EXPECT_EQ(d.column, r.column) << r.what << ": " << d.Format();
        EXPECT_NE(d.text.find(r.message), std::string::npos) << r.what << ": " << d.Format();
        if (d.severity == Ucf_Diagnostic::Severity::Error) {
            EXPECT_FALSE(doc) << r.what;
            continue;
        }
        ASSERT_TRUE(doc) << r.what;
        EXPECT_EQ(doc->GetConstraints().size(), r.constraints) << r.what;
        EXPECT_EQ(doc->Render(), r.text) << r.what << ": the bytes stay as written";
    }
}

// A disabled line after statement text without its ";" is a disabled constraint when, enabled,
// it would read as a statement of its own, and a plain comment when it would join that text.
TEST(UcfMistakesTest, ADisabledLineAfterUnfinishedTextIsReadAsItWouldBeEnabled) {
    const struct {
        const char* text;
        std::size_t disabled;
    } rows[] = {
        {"FROBNICATE x\n#DISABLED# NET \"rx\" LOC = P42;\n", 1},
        {"NET a TIG\n#DISABLED# NET b TIG;\n", 1},
        {"NET a TIG #DISABLED# NET b TIG;\n", 0},
        {"TIMEGRP \"g\"\n#DISABLED# OFFSET = IN 2 ns BEFORE clk;\n", 0},
    };
    for (const auto& r : rows) {
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = Ucf_Document::Parse("m.ucf", r.text, diagnostics);
        ASSERT_TRUE(doc) << r.text;
        std::size_t disabled = 0;
        for (Cs_Constraint* c : doc->GetConstraints())
            if (!c->IsEnabled()) {
                ++disabled;
                c->SetEnabled(true);
            }
        EXPECT_EQ(disabled, r.disabled) << r.text;
        // Enabled, the constraints read back the same.
        const std::size_t count = doc->GetConstraints().size();
        auto again = Ucf_Document::Parse("m.ucf", doc->Render(), diagnostics);
        ASSERT_TRUE(again) << r.text;
        EXPECT_EQ(again->GetConstraints().size(), count) << doc->Render();
    }
}

// The two statements of a missing ";" are two statements for every edit; a save of edits
// writes the missing ";", so that taking the second away cannot join the first to what follows.
TEST(UcfMistakesTest, StatementsSplitAtAMissingSemicolonEditApart) {
    const std::string text = "NET \"a\" LOC = P1 | SLEW = FAST\nNET \"b\" LOC = P2;\n";
    struct Row {
        const char* what;
        void (*edit)(Ucf_Document&);
        const char* rendered;
    };
    const Row rows[] = {
        {"disable the first", [](Ucf_Document& d) { d.GetConstraints()[0]->SetEnabled(false); },
         "NET \"a\" SLEW = FAST;\n#DISABLED# NET \"a\" LOC = P1;\nNET \"b\" LOC = P2;\n"},
        {"remove the second", [](Ucf_Document& d) { d.Remove(d.GetConstraints()[2]); },
         "NET \"a\" LOC = P1 | SLEW = FAST;\n"},
        {"edit the second",
         [](Ucf_Document& d) {
             static_cast<Cs_Constraint_Unsupported*>(d.GetConstraints()[2])->SetValueText("P9");
         },
         "NET \"a\" LOC = P1 | SLEW = FAST;\nNET \"b\" LOC = P9;\n"},
    };
    for (const auto& r : rows) {
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = Ucf_Document::Parse("m.ucf", text, diagnostics);
        ASSERT_TRUE(doc) << r.what;
        ASSERT_EQ(doc->GetConstraints().size(), 3u) << r.what;
        r.edit(*doc);
        EXPECT_EQ(doc->Render(), r.rendered) << r.what;
    }
}

} // namespace
