// The constraints check, rule by rule: a constraints file with the mistake gives the message at
// its place with its code, and the same file without the mistake gives nothing.
#include "NetlistEngine.h"

#include "EceI/IExpandedConstraintsEngine.h"
#include "MessageLog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EceI::Diagnostic;
using EceI::Severity;

// The shared check design under the test data root.
std::string Netlist() {
    return VorT::Repo() + "/tests/data/check/check.json";
}

// Opens the test design with text as its one constraints file and checks it.
std::vector<Diagnostic> Check(const std::string& text, const EceI::CheckOptions& options = {},
                              const std::string& netlist = Netlist()) {
    // Each call uses its own folder and engine. The MessageLog keeps the engine's messages out of
    // the previous sink while it lives. The engine is declared after the folder, so it is released
    // before the folder is removed; the returned diagnostics are values and outlive both.
    VorT::TempDir dir;
    const std::string ucf = dir.path + "/check.ucf";
    VorT::WriteFile(ucf, text);
    VorT::MessageLog quiet;
    NetFlat::NetlistEngine::Inputs inputs;
    inputs.netlist = netlist;
    inputs.constraints = {ucf};
    const auto engine = NetFlat::NetlistEngine::Open(inputs);
    if (!engine)
        return {{"", 0, 0, Severity::Error, "OPEN", "the design did not open"}};
    auto* ece = static_cast<EceI::IExpandedConstraintsEngine*>(
        engine->GetInterface(EceI::IExpandedConstraintsEngine::IID));
    return ece->CheckConstraints(options);
}

// Formats diagnostics for failure output as "line:column: severity: message [code]", or
// "(nothing)" when empty.
std::string Describe(const std::vector<Diagnostic>& found) {
    std::string text;
    for (const Diagnostic& d : found)
        text += "  " + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                EceI::SeverityName(d.severity) + ": " + d.message + " [" + d.code + "]\n";
    return text.empty() ? "  (nothing)\n" : text;
}

// line and column count from 1. In NET "CLK", column 5 is the opening quote of the name: N1 E2 T3,
// a space at 4, the quote at 5.
struct RuleCase {
    const char* code;
    const char* what;
    const char* wrong; // the constraints with the mistake
    const char* right; // the same without it
    int line;
    int column;
    Severity severity;
    const char* message; // the whole message
};

// Each row needs exactly one diagnostic from wrong, with every field as given and a file name
// ending in check.ucf, and none at all from right. So a rule that also fires on the corrected text
// fails the row.
void RunTable(const std::vector<RuleCase>& cases, const EceI::CheckOptions& options = {}) {
    for (const RuleCase& row : cases) {
        const auto found = Check(row.wrong, options);
        ASSERT_EQ(found.size(), 1u) << row.what << ": expected one message, got\n"
                                    << Describe(found);
        const Diagnostic& d = found[0];
        EXPECT_EQ(d.code, row.code) << row.what;
        EXPECT_EQ(d.line, row.line) << row.what;
        EXPECT_EQ(d.column, row.column) << row.what;
        EXPECT_EQ(d.severity, row.severity) << row.what;
        EXPECT_EQ(d.message, row.message) << row.what;
        EXPECT_NE(d.file.find("check.ucf"), std::string::npos) << row.what << ": " << d.file;
        const auto clean = Check(row.right, options);
        EXPECT_TRUE(clean.empty()) << row.what << " without the mistake:\n" << Describe(clean);
    }
}

// The checks in the table cover: V1xx names matching nothing in the design, V2xx references to
// undefined groups, THRU points or timespecs, V3xx unknown keywords or missing values, V4xx the
// same pin or value given twice, V5xx parts and operating ranges, and V001 an unknown statement.
TEST(ConstraintCheck, EachRuleGivesItsMessageAtItsPlaceAndNothingWithoutTheMistake) {
    const std::string tnm = "NET \"clk\" TNM_NET = \"clk_grp\";\n";
    const std::string a = "INST \"u_core\" TNM = \"core_grp\";\n";
    // Pairs: each even index is a wrong text, and the odd index after it is the same text
    // corrected.
    const std::vector<std::string> texts = {
        tnm + "TIMESPEC \"TS_clk\" = PERIOD \"clk_gpr\" 10 ns;\n",
        tnm + "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 10 ns;\n",
        a + "TIMESPEC \"TS_p\" = FROM \"nogroup\" TO \"core_grp\" 5 ns;\n",
        a + "TIMESPEC \"TS_p\" = FROM \"PADS\" TO \"core_grp\" 5 ns;\n",
        a + "TIMESPEC \"TS_p\" = FROM \"core_grp\" TO \"core_gr\" TIG;\n",
        a + "TIMESPEC \"TS_p\" = FROM \"core_grp\" TO \"FFS\" TIG;\n",
        a + "TIMEGRP \"cor_grp\" OFFSET = IN 2 ns BEFORE \"clk\";\n",
        a + "TIMEGRP \"core_grp\" OFFSET = IN 2 ns BEFORE \"clk\";\n",
        a + "TIMEGRP \"both\" = \"core_grp\" \"other_grp\";\n",
        a + "TIMEGRP \"both\" = \"core_grp\" EXCEPT \"core_grp\";\n",
    };

    // Group "a" comes from a TNM and THRU point "rst_tp" from a TPTHRU; the wrong text refers to
    // "rst_pt".
    const std::string groups = "INST \"u_core\" TNM = \"a\";\nNET \"rst\" TPTHRU = \"rst_tp\";\n";
    const std::string wrong =
        groups + "TIMESPEC \"TS_t\" = FROM \"a\" THRU \"rst_pt\" TO \"a\" 5 ns;\n";
    const std::string right =
        groups + "TIMESPEC \"TS_t\" = FROM \"a\" THRU \"rst_tp\" TO \"a\" 5 ns;\n";

    // Defines group "g" and timespec "TS_clk" for the relative-timespec rows to refer to.
    const std::string base =
        "NET \"clk\" TNM_NET = \"g\";\nTIMESPEC \"TS_clk\" = PERIOD \"g\" 10 ns;\n";
    const std::string other = base + "NET \"rst\" TNM_NET = \"g2\";\n";
    const std::string relWrong = other + "TIMESPEC \"TS_2\" = PERIOD \"g2\" \"TS_cl\" * 2;\n";
    const std::string relRight = other + "TIMESPEC \"TS_2\" = PERIOD \"g2\" \"TS_clk\" * 2;\n";
    const std::string tigWrong = base + "NET \"rst\" TIG = \"TS_clkk\";\n";
    const std::string tigRight = base + "NET \"rst\" TIG = \"TS_clk\";\n";
    const std::string delayWrong =
        base + "TIMESPEC \"TS_3\" = FROM \"g\" TO \"g\" \"TS_ckl\" / 2;\n";
    const std::string delayRight =
        base + "TIMESPEC \"TS_3\" = FROM \"g\" TO \"g\" \"TS_clk\" / 2;\n";

    // Suggestions cover case, bit spelling ("din_2" becomes "din<2>") and a missing hierarchy
    // prefix. A pattern gets one only when its instance part is misspelt, and two attributes on
    // one bad name give one message. V302's column 11 is the key: in NET "clk" LOC, the L is the
    // eleventh character. V401 compares pins case-insensitively ("p80" against P80). V502 accepts
    // the range bounds (1.26 V, 185 F = 85 C) and converts 212 F to 100 C; with no part, the
    // widest device range applies.
    RunTable(
        {{"V101", "letter case", "NET \"CLK\" LOC = \"P80\";\n", "NET \"clk\" LOC = \"P80\";\n", 1,
          5, Severity::Warning, "NET \"CLK\" matches no net of the design; did you mean \"clk\"?"},
         {"V101", "bit spelling", "NET \"din_2\" LOC = \"P21\";\n",
          "NET \"din[2]\" LOC = \"P21\";\n", 1, 5, Severity::Warning,
          "NET \"din_2\" matches no net of the design; did you mean \"din<2>\"?"},
         {"V101", "missing hierarchy prefix", "NET \"mix<1>\" KEEP = TRUE;\n",
          "NET \"u_core/mix<1>\" KEEP = TRUE;\n", 1, 5, Severity::Warning,
          "NET \"mix<1>\" matches no net of the design; did you mean \"u_core/mix<1>\"?"},
         {"V101", "an edit away, on a later line", "# pins\n\nNET \"rts\" LOC = \"P81\";\n",
          "# pins\n\nNET \"rst\" LOC = \"P81\";\n", 3, 5, Severity::Warning,
          "NET \"rts\" matches no net of the design; did you mean \"rst\"?"},
         {"V101", "instance", "INST \"u_cor\" KEEP = TRUE;\n", "INST \"u_core\" KEEP = TRUE;\n", 1,
          6, Severity::Warning,
          "INST \"u_cor\" matches no instance of the design; did you mean \"u_core\"?"},
         {"V101", "pattern, no suggestion", "NET \"nothing*\" KEEP = TRUE;\n",
          "NET \"din*\" KEEP = TRUE;\n", 1, 5, Severity::Warning,
          "NET \"nothing*\" matches no net of the design"},
         {"V101", "pattern under a misspelt instance", "INST \"u_cor/*\" TNM = \"core\";\n",
          "INST \"u_core/*\" TNM = \"core\";\n", 1, 6, Severity::Warning,
          "INST \"u_cor/*\" matches no instance of the design; did you mean \"u_core/*\"?"},
         {"V101", "TNM target", "NET \"clkk\" TNM_NET = \"clk_grp\";\n",
          "NET \"clk\" TNM_NET = \"clk_grp\";\n", 1, 5, Severity::Warning,
          "NET \"clkk\" matches no net of the design; did you mean \"clk\"?"},
         {"V101", "two attributes, one message",
          "NET \"clkx\" LOC = \"P80\" | IOSTANDARD = LVCMOS33;\n",
          "NET \"clk\" LOC = \"P80\" | IOSTANDARD = LVCMOS33;\n", 1, 5, Severity::Warning,
          "NET \"clkx\" matches no net of the design; did you mean \"clk\"?"},
         {"V102", "no flip-flop", "TIMEGRP \"regs\" = FFS(\"u_kore/*\");\n",
          "TIMEGRP \"regs\" = FFS(\"u_core/*\");\n", 1, 22, Severity::Warning,
          "FFS(\"u_kore/*\") in group \"regs\" matches no flip-flop of the design"},
         {"V102", "no memory", "TIMEGRP \"mems\" = RAMS(\"r_state*\");\n",
          "TIMEGRP \"mems\" = FFS(\"u_core/*\");\n", 1, 23, Severity::Warning,
          "RAMS(\"r_state*\") in group \"mems\" matches no memory of the design"},
         {"V102", "a register by its net", "TIMEGRP \"ins\" = FFS(\"dinn*\");\n",
          "TIMEGRP \"ins\" = FFS(\"din*\");\n", 1, 21, Severity::Warning,
          "FFS(\"dinn*\") in group \"ins\" matches no flip-flop of the design"},
         {"V201", "PERIOD", texts[0].c_str(), texts[1].c_str(), 2, 28, Severity::Error,
          "PERIOD names group \"clk_gpr\", which is never defined; did you mean "
          "\"clk_grp\"?"},
         {"V201", "FROM", texts[2].c_str(), texts[3].c_str(), 2, 24, Severity::Error,
          "FROM names group \"nogroup\", which is never defined"},
         {"V201", "TO", texts[4].c_str(), texts[5].c_str(), 2, 38, Severity::Error,
          "TO names group \"core_gr\", which is never defined; did you mean "
          "\"core_grp\"?"},
         {"V201", "OFFSET group", texts[6].c_str(), texts[7].c_str(), 2, 9, Severity::Error,
          "OFFSET names group \"cor_grp\", which is never defined; did you mean "
          "\"core_grp\"?"},
         {"V201", "TIMEGRP member", texts[8].c_str(), texts[9].c_str(), 2, 29, Severity::Error,
          "TIMEGRP \"both\" names group \"other_grp\", which is never defined"},
         {"V202", "THRU", wrong.c_str(), right.c_str(), 3, 33, Severity::Error,
          "THRU point \"rst_pt\" is never defined (by a TPTHRU); did you mean \"rst_tp\"?"},
         {"V203", "relative PERIOD", relWrong.c_str(), relRight.c_str(), 4, 31, Severity::Error,
          "relative PERIOD names timespec \"TS_cl\", which is never defined; did you "
          "mean \"TS_clk\"?"},
         {"V203", "TIG", tigWrong.c_str(), tigRight.c_str(), 3, 17, Severity::Error,
          "TIG names timespec \"TS_clkk\", which is never defined; did you mean "
          "\"TS_clk\"?"},
         {"V203", "relative FROM:TO", delayWrong.c_str(), delayRight.c_str(), 3, 35,
          Severity::Error,
          "relative delay names timespec \"TS_ckl\", which is never defined; did you "
          "mean \"TS_clk\"?"},
         {"V204", "global", "OFFSET = IN 2 ns BEFORE \"clock\";\n",
          "OFFSET = IN 2 ns BEFORE \"clk\";\n", 1, 25, Severity::Warning,
          "OFFSET clock net \"clock\" does not exist in the design"},
         {"V204", "on a port", "NET \"din<0>\" OFFSET = OUT 3 ns AFTER \"Clk\";\n",
          "NET \"din<0>\" OFFSET = OUT 3 ns AFTER \"clk\";\n", 1, 38, Severity::Warning,
          "OFFSET clock net \"Clk\" does not exist in the design; did you mean \"clk\"?"},
         {"V301", "attribute", "NET \"clk\" LOCC = \"P80\";\n", "NET \"clk\" LOC = \"P80\";\n", 1,
          11, Severity::Warning, "unknown attribute \"LOCC\"; did you mean \"LOC\"?"},
         {"V301", "second attribute", "NET \"clk\" LOC = \"P80\" | IOSTANDRD = LVCMOS33;\n",
          "NET \"clk\" LOC = \"P80\" | IOSTANDARD = LVCMOS33;\n", 1, 25, Severity::Warning,
          "unknown attribute \"IOSTANDRD\"; did you mean \"IOSTANDARD\"?"},
         {"V301", "nothing near", "INST \"u_core\" FROBNICATE = 1;\n",
          "INST \"u_core\" KEEP = TRUE;\n", 1, 15, Severity::Warning,
          "unknown attribute \"FROBNICATE\""},
         {"V301", "CONFIG", "CONFIG PRAT = \"aurelia-cg196-2\";\n",
          "CONFIG PART = \"aurelia-cg196-2\";\n", 1, 8, Severity::Warning,
          "unknown CONFIG keyword \"PRAT\"; did you mean \"PART\"?"},
         {"V301", "lower case is known", "NET \"clk\" lco = P80;\n", "NET \"clk\" loc = P80;\n", 1,
          11, Severity::Warning, "unknown attribute \"lco\"; did you mean \"LOC\"?"},
         {"V302", "LOC = ;", "NET \"clk\" LOC = ;\n", "NET \"clk\" LOC = P80;\n", 1, 11,
          Severity::Error, "LOC has no value; write LOC = <value>"},
         {"V302", "no equals", "NET \"clk\" IOSTANDARD;\n", "NET \"clk\" IOSTANDARD = LVCMOS33;\n",
          1, 11, Severity::Error, "IOSTANDARD has no value; write IOSTANDARD = <value>"},
         {"V302", "empty quotes", "NET \"clk\" LOC = \"\";\n", "NET \"clk\" LOC = \"P80\";\n", 1,
          11, Severity::Error, "LOC has no value; write LOC = <value>"},
         {"V401", "two nets", "NET \"clk\" LOC = P80;\nNET \"rst\" LOC = \"p80\";\n",
          "NET \"clk\" LOC = P80;\nNET \"rst\" LOC = \"P81\";\n", 2, 17, Severity::Error,
          "pin \"p80\" is given to net \"rst\" and to net \"clk\" at check.ucf:1"},
         {"V402", "two statements", "NET \"clk\" LOC = P80;\nNET \"clk\" LOC = P81;\n",
          "NET \"clk\" LOC = P80;\nNET \"clk\" LOC = P80;\n", 2, 11, Severity::Error,
          "net \"clk\" is given LOC \"P81\" here and LOC \"P80\" at check.ucf:1"},
         {"V402", "two bit spellings", "NET \"din[0]\" LOC = P20;\nNET \"din<0>\" LOC = P21;\n",
          "NET \"din[0]\" LOC = P20;\nNET \"din<1>\" LOC = P21;\n", 2, 14, Severity::Error,
          "net \"din<0>\" is given LOC \"P21\" here and LOC \"P20\" at check.ucf:1"},
         {"V501", "package typo", "CONFIG PART = aurelia-cg197-2;\n",
          "CONFIG PART = aurelia-cg196-2;\n", 1, 15, Severity::Error,
          "unknown part \"aurelia-cg197-2\"; did you mean \"aurelia-cg196-2\"?"},
         {"V501", "nothing near", "CONFIG PART = \"nosuchpart\";\n",
          "CONFIG PART = \"AURELIA-CG196\";\n", 1, 15, Severity::Error,
          "unknown part \"nosuchpart\""},
         {"V502", "too hot for a commercial grade",
          "CONFIG PART = aurelia-cg196-2;\nTEMPERATURE = 90 C;\n",
          "CONFIG PART = aurelia-cg196-1;\nTEMPERATURE = 90 C;\n", 2, 1, Severity::Error,
          "TEMPERATURE 90 C is outside the operating range of part aurelia-cg196-2 (0 to 85 "
          "C)"},
         {"V502", "in Fahrenheit", "CONFIG PART = aurelia-cg196-2;\nTEMPERATURE = 212 F;\n",
          "CONFIG PART = aurelia-cg196-2;\nTEMPERATURE = 185 F;\n", 2, 1, Severity::Error,
          "TEMPERATURE 100 C is outside the operating range of part aurelia-cg196-2 (0 to 85 "
          "C)"},
         {"V502", "voltage", "CONFIG PART = aurelia-cg196-2;\nVOLTAGE = 1.3 V;\n",
          "CONFIG PART = aurelia-cg196-2;\nVOLTAGE = 1.26 V;\n", 2, 1, Severity::Error,
          "VOLTAGE 1.3 V is outside the operating range of part aurelia-cg196-2 (1.14 to 1.26 "
          "V)"},
         {"V502", "no part: any device", "VOLTAGE = 5 V;\n", "VOLTAGE = 3.3 V;\n", 1, 1,
          Severity::Error,
          "VOLTAGE 5 V is outside the operating range of any device (0.9 to 3.63 V)"},
         {"V001", "unknown statement", "NET \"clk\" LOC = P80;\nFROB = 1;\n",
          "NET \"clk\" LOC = P80;\n", 2, 1, Severity::Warning,
          "unknown statement 'FROB'; the statement is kept as written"}});
}

// allowUnmatched lowers only the unmatched-name rule to a Note.
TEST(ConstraintCheck, AllowUnmatchedMakesNamesNotes) {
    EceI::CheckOptions options;
    options.allowUnmatched = true;
    RunTable({{"V101", "net", "NET \"clkk\" LOC = \"P80\";\n", "NET \"clk\" LOC = \"P80\";\n", 1, 5,
               Severity::Note, "NET \"clkk\" matches no net of the design; did you mean \"clk\"?"}},
             options);
    // A misspelt keyword is no name: it still warns.
    const auto found = Check("NET \"clk\" LOCC = \"P80\";\n", options);
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].severity, Severity::Warning);
}

// V403 fires only when a value differs; an identical repeat is silent. The PERIOD message shows
// the normalised form, with a default "HIGH 50%" added. Column 10 is the opening quote after
// TIMESPEC and its space.
TEST(ConstraintCheck, TimingGivenTwiceWithDifferentValues) {
    const std::string period = "NET \"clk\" TNM_NET = \"g\";\n";
    const std::string periodWrong = period + "TIMESPEC \"TS_a\" = PERIOD \"g\" 10 ns;\n" +
                                    "TIMESPEC \"TS_b\" = PERIOD \"g\" 12 ns;\n";
    const std::string periodRight = period + "TIMESPEC \"TS_a\" = PERIOD \"g\" 10 ns;\n" +
                                    "TIMESPEC \"TS_b\" = PERIOD \"g\" 10 ns;\n";
    RunTable(
        {{"V403", "net MAXDELAY", "NET \"rst\" MAXDELAY = 2 ns;\nNET \"rst\" MAXDELAY = 3 ns;\n",
          "NET \"rst\" MAXDELAY = 2 ns;\nNET \"rst\" MAXDELAY = 2 ns;\n", 2, 1, Severity::Warning,
          "MAXDELAY on net \"rst\" is given again with another value (MAXDELAY = 3 ns; the "
          "first, at check.ucf:1, says MAXDELAY = 2 ns)"},
         {"V403", "group PERIOD", periodWrong.c_str(), periodRight.c_str(), 3, 10,
          Severity::Warning,
          "PERIOD of group \"g\" is given again with another value (PERIOD  12 ns HIGH 50%; "
          "the first, at check.ucf:2, says PERIOD  10 ns HIGH 50%)"}});
    // Three on one net: the second and the third are each reported once.
    const auto three = Check("NET \"rst\" MAXDELAY = 2 ns;\nNET \"rst\" MAXDELAY = 3 ns;\n"
                             "NET \"rst\" MAXDELAY = 4 ns;\n");
    // Three differing values on one net give two messages, one for each later line, not one per
    // earlier pair.
    ASSERT_EQ(three.size(), 2u) << Describe(three);
    EXPECT_EQ(three[0].line, 2);
    EXPECT_EQ(three[1].line, 3);
}

// Column 9 is the quote after TIMEGRP and its space. A group defined by both a TNM and a TIMEGRP
// is reported at the TIMEGRP.
TEST(ConstraintCheck, GroupsAndTimespecsDefinedTwice) {
    const std::string members = "INST \"u_core\" TNM = \"a\";\n";
    const std::string groupWrong = members + "TIMEGRP \"g\" = \"a\";\nTIMEGRP \"g\" = \"a\";\n";
    const std::string groupRight = members + "TIMEGRP \"g\" = \"a\";\nTIMEGRP \"h\" = \"a\";\n";
    const std::string tnmWrong = members + "TIMEGRP \"a\" = FFS(\"*\");\n";
    const std::string tnmRight = members + "TIMEGRP \"b\" = FFS(\"*\");\n";
    RunTable({{"V404", "TIMEGRP twice", groupWrong.c_str(), groupRight.c_str(), 3, 9,
               Severity::Error, "group \"g\" is defined twice; first at check.ucf:2"},
              {"V404", "TNM and TIMEGRP", tnmWrong.c_str(), tnmRight.c_str(), 2, 9, Severity::Error,
               "group \"a\" is defined here and by a TNM at check.ucf:1"}});
    // The two TS_x timespecs differ in content; duplicates are found by name alone.
    const std::string tsWrong = members + "TIMESPEC \"TS_x\" = FROM \"a\" TO \"a\" TIG;\n" +
                                "TIMESPEC \"TS_x\" = FROM \"a\" TO \"FFS\" TIG;\n";
    const std::string tsRight = members + "TIMESPEC \"TS_x\" = FROM \"a\" TO \"a\" TIG;\n" +
                                "TIMESPEC \"TS_y\" = FROM \"a\" TO \"FFS\" TIG;\n";
    RunTable({{"V405", "timespec twice", tsWrong.c_str(), tsRight.c_str(), 3, 10, Severity::Error,
               "timespec \"TS_x\" is defined twice; first at check.ucf:2"}});
}

TEST(ConstraintCheck, RequiredLocsAndPeriodsAreOptIn) {
    const std::string pins =
        "NET \"clk\" LOC = P1;\nNET \"rst\" LOC = P2;\nNET \"din<*>\" LOC = P3;\n";
    const std::string allPins = pins + "NET \"dout<*>\" LOC = P4;\n";
    EXPECT_TRUE(Check(pins).empty()) << "not asked for";
    EceI::CheckOptions loc;
    loc.requireLoc = true;
    const auto missing = Check(pins, loc);
    ASSERT_EQ(missing.size(), 4u) << Describe(missing);
    EXPECT_EQ(missing[0].code, "V601");
    EXPECT_EQ(missing[0].message, "port \"dout<0>\" has no LOC");
    EXPECT_EQ(missing[0].line, 0);
    EXPECT_NE(missing[0].file.find("check.json"), std::string::npos) << missing[0].file;
    EXPECT_TRUE(Check(allPins, loc).empty()) << Describe(Check(allPins, loc));

    // With requirePeriod, clock net clk needs a PERIOD, either through a TNM_NET group named in a
    // PERIOD timespec or as an attribute on the net itself.
    EceI::CheckOptions period;
    period.requirePeriod = true;
    const auto unclocked = Check("", period);
    ASSERT_EQ(unclocked.size(), 1u) << Describe(unclocked);
    EXPECT_EQ(unclocked[0].code, "V602");
    EXPECT_EQ(unclocked[0].message, "clock net \"clk\" has no PERIOD");
    const char* viaGroup =
        "NET \"clk\" TNM_NET = \"g\";\nTIMESPEC \"TS_clk\" = PERIOD \"g\" 10 ns;\n";
    EXPECT_TRUE(Check(viaGroup, period).empty()) << Describe(Check(viaGroup, period));
    EXPECT_TRUE(Check("NET \"clk\" PERIOD = 10 ns;\n", period).empty());
}

TEST(ConstraintCheck, WithoutANetlistNamesAreNotChecked) {
    // An empty netlist path opens the constraints alone, so no name is compared against a design.
    const auto found = Check("NET \"anything\" LOC = P1;\n", {}, "");
    EXPECT_TRUE(found.empty()) << Describe(found);
}

// The bundled examples' constraints are all right: not one message.
TEST(ConstraintCheck, TheExamplesAreClean) {
    // Each example folder holds <name>.json and <name>.ucf; any diagnostic at all fails the
    // example.
    for (const char* name : {"bram", "buses", "counter", "demo", "submodule"}) {
        const std::string folder = VorT::Repo() + "/examples/" + name + "/";
        VorT::MessageLog quiet;
        NetFlat::NetlistEngine::Inputs inputs;
        inputs.netlist = folder + name + ".json";
        inputs.constraints = {folder + name + ".ucf"};
        const auto engine = NetFlat::NetlistEngine::Open(inputs);
        ASSERT_TRUE(engine) << name;
        auto* ece = static_cast<EceI::IExpandedConstraintsEngine*>(
            engine->GetInterface(EceI::IExpandedConstraintsEngine::IID));
        const auto found = ece->CheckConstraints({});
        EXPECT_TRUE(found.empty()) << name << ":\n" << Describe(found);
    }
}

} // namespace
