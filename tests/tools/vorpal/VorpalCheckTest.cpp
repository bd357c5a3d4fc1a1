// vorpal check as CI and editors use it: the text lines and summary, exit codes under
// --werror and the opt-in rules, the JSON fields, and a SARIF log the SARIF schema accepts.
#include "RunVorpal.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>

namespace {

using VorT::Outcome;

// Each test gets its own TempDir, and SetUp writes three small constraint files into it, so no
// test sees another's files.
class VorpalCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // Two warnings and no error: led<9> is not a net of the demo design (V101), and LOCC is a
        // misspelled attribute (V301). The exit code therefore stays 0 unless --werror is given.
        VorT::WriteFile(warn, "NET \"led<9>\" LOC = P40;\nNET \"clk\" LOCC = P80;\n");
        // Both lines give pin P80 to different nets, which is the error case (V401); it is
        // reported on the second line.
        VorT::WriteFile(wrong, "NET \"clk\" LOC = P80;\nNET \"rst\" LOC = P80;\n");
        // Holds only the unknown-net line, so --allow-unmatched can be shown lowering V101 to a
        // note.
        VorT::WriteFile(unmatched, "NET \"led<9>\" LOC = P40;\n");
    }
    // The line is split by Words, so a path holding a blank must be wrapped in single quotes. The
    // program's output files go to temp.path.
    Outcome Vorpal(const std::string& line) { return VorT::RunVorpalLine(line, temp.path); }
    // Members are initialized in declaration order, so temp is made before warn, wrong and
    // unmatched build their paths from temp.path.
    VorT::TempDir temp;
    // Holds the option and its value as two words, ready to splice into a command line.
    std::string netlist = "--netlist " + VorT::Repo() + "/examples/demo/demo.json";
    std::string demo = VorT::Repo() + "/examples/demo/demo.ucf";
    std::string warn = temp.path + "/warn.ucf";
    std::string wrong = temp.path + "/wrong.ucf";
    std::string unmatched = temp.path + "/unmatched.ucf";
};

// Each row pairs arguments with an exit code. A clean or warning-only run gives 0, and a run gives
// 1 once --werror meets a warning or any error exists. A usage error, such as --json with --sarif,
// gives 2. --allow-unmatched lowers V101 to a note, which --werror ignores.
TEST_F(VorpalCheck, ExitCodesFollowTheWorstSeverity) {
    struct Row {
        std::string args;
        int exitCode;
        const char* output; // a line the output holds; "" for the clean summary alone
    } rows[] = {
        {netlist + " " + demo, 0, ""},
        {netlist + " " + demo + " --werror", 0, ""},
        {netlist + " " + warn, 0, "2 constraints, 0 errors, 2 warnings\n"},
        {netlist + " " + warn + " --werror", 1, "2 constraints, 0 errors, 2 warnings\n"},
        {netlist + " " + wrong, 1,
         "wrong.ucf:2:17: error: pin \"P80\" is given to net \"rst\" "
         "and to net \"clk\" at wrong.ucf:1 [V401]\n"},
        {netlist + " " + unmatched + " --allow-unmatched --werror", 0,
         "unmatched.ucf:1:5: note: NET \"led<9>\" matches no net of the design; did you mean "
         "\"led<0>\", \"led<1>\" or \"led<2>\"? [V101]\n"},
        {netlist + " " + demo + " --require-loc", 0,
         ": warning: port \"din_a<0>\" has no LOC [V601]\n"},
        {netlist + " " + demo + " --require-loc --werror", 1, "[V601]"},
        {netlist + " " + demo + " --require-period --werror", 0, ""},
        {netlist + " " + demo + " --json --sarif", 2, ""},
    };
    for (const Row& row : rows) {
        const Outcome outcome = Vorpal("check " + row.args);
        // Both streams are joined, so a row's expected line is found whichever stream carries it.
        const std::string output = outcome.err + outcome.out;
        EXPECT_EQ(outcome.exitCode, row.exitCode) << row.args << "\n" << output;
        // An empty expected line means the whole output must be exactly the clean summary of the
        // 19 demo constraints. Rows ending in exit 2 skip that check, since their usage message is
        // not pinned.
        if (*row.output) {
            EXPECT_NE(output.find(row.output), std::string::npos) << row.args << "\n" << output;
        } else if (row.exitCode != 2) {
            EXPECT_EQ(output, "19 constraints, 0 errors, 0 warnings\n") << row.args;
        }
    }
}

// Columns are 1-based and point at the offending token. In NET "led<9>" the opening quote is
// column 5, and in NET "clk" LOCC the attribute starts at column 11.
TEST_F(VorpalCheck, TextLinesGiveFileLineColumnSeverityMessageAndCode) {
    const Outcome outcome = Vorpal("check " + netlist + " " + warn);
    // Each diagnostic names the file as it was given on the command line, here the full temp path,
    // and the summary goes to stdout.
    EXPECT_EQ(outcome.err,
              warn +
                  ":1:5: warning: NET \"led<9>\" matches no net of the design; did you mean "
                  "\"led<0>\", \"led<1>\" or \"led<2>\"? [V101]\n" +
                  warn +
                  ":2:11: warning: unknown attribute \"LOCC\"; did you mean \"LOC\"? [V301]\n");
    EXPECT_EQ(outcome.out, "2 constraints, 0 errors, 2 warnings\n");
}

// The text lines above as JSON, each field in its place; a reader's error the same way.
TEST_F(VorpalCheck, JsonHoldsTheFieldsOfEachDiagnostic) {
    // The second line's quote never closes, so the reader fails at its column 5 with V001 and exit
    // 1. That row passes no --netlist.
    const std::string bad = temp.path + "/bad.ucf";
    VorT::WriteFile(bad, "NET \"led<9>\" LOC = P1;\nNET \"a LOC = P2;\n");
    const struct {
        std::string args;
        int exitCode;
        std::string json;
    } rows[] = {
        {netlist + " " + demo, 0, "[]"},
        {netlist + " " + warn, 0,
         "[{\"file\":\"" + warn +
             "\",\"line\":1,\"column\":5,\"severity\":\"warning\",\"code\":\"V101\",\"message\":"
             "\"NET \\\"led<9>\\\" matches no net of the design; did you mean \\\"led<0>\\\", "
             "\\\"led<1>\\\" or \\\"led<2>\\\"?\"},{\"file\":\"" +
             warn +
             "\",\"line\":2,\"column\":11,\"severity\":\"warning\",\"code\":\"V301\","
             "\"message\":\"unknown attribute \\\"LOCC\\\"; did you mean \\\"LOC\\\"?\"}]"},
        {bad, 1,
         "[{\"file\":\"" + bad +
             "\",\"line\":2,\"column\":5,\"severity\":\"error\",\"code\":\"V001\",\"message\":"
             "\"a quote that never closes\"}]"},
    };
    // One parser serves all rows. Each parse replaces the previous document, so an element must
    // not be kept past the next parse.
    simdjson::dom::parser parser;
    for (const auto& row : rows) {
        const Outcome outcome = Vorpal("check --json " + row.args);
        EXPECT_EQ(outcome.exitCode, row.exitCode) << row.args;
        simdjson::dom::element root;
        ASSERT_EQ(parser.parse(outcome.out).get(root), simdjson::SUCCESS) << outcome.out;
        // minify drops whitespace, so the comparison pins field order, values and escaping but not
        // layout.
        EXPECT_EQ(simdjson::minify(root), row.json);
    }
    // simdjson refuses text that is not UTF-8: a name in another encoding still parses.
    const std::string latin = temp.path + "/latin.ucf";
    // The byte \xe9 alone is not valid UTF-8, so passing it through unchanged would make the parse
    // below fail.
    VorT::WriteFile(latin, "NET \"caf\xe9\" LOC = P1;\n");
    const Outcome encoded = Vorpal("check --json " + netlist + " " + latin);
    simdjson::dom::element again;
    ASSERT_EQ(parser.parse(encoded.out).get(again), simdjson::SUCCESS) << encoded.out;
    // EF BF BD is U+FFFD, the replacement character, in UTF-8; the expected output swaps the bad
    // byte for it.
    EXPECT_NE(encoded.out.find("caf\xEF\xBF\xBD"), std::string::npos) << encoded.out;
}

TEST_F(VorpalCheck, SarifLogsPassTheSarifSchema) {
    // The validator is run on the log's path and is expected to exit 0 for a valid log and 1 for
    // one the schema refuses.
    const std::string validator = VorT::Repo() + "/tests/data/sarif/validate.py";
    const std::string log = temp.path + "/check.sarif";
    // A file name with a blank shows that locations are written as URI references.
    const std::string spaced = temp.path + "/two words.ucf";
    // The spaced file holds warn's and wrong's lines together, so its log carries both warnings
    // and an error.
    VorT::WriteFile(spaced, VorT::ReadFile(warn) + VorT::ReadFile(wrong));
    // A name in another encoding than UTF-8 reaches the log as valid UTF-8.
    const std::string latin = temp.path + "/latin.ucf";
    VorT::WriteFile(latin, "NET \"caf\xe9\" LOC = P1;\n");
    auto validate = [&] {
        return VorT::RunProgram("/usr/bin/python3", {validator, log}, temp.path);
    };
    // The spaced path is wrapped in single quotes so Words keeps it as one argument. Exit 1 is
    // allowed because some files hold an error; only 2, a usage failure, is refused.
    for (const std::string& ucf : {demo, warn, wrong, "'" + spaced + "'", latin}) {
        const Outcome outcome = Vorpal("check --sarif " + netlist + " " + ucf);
        EXPECT_NE(outcome.exitCode, 2) << ucf << "\n" << outcome.err;
        // The log is written to a file because the validator reads it from a path.
        VorT::WriteFile(log, outcome.out);
        const Outcome valid = validate();
        EXPECT_EQ(valid.exitCode, 0) << ucf << ": " << valid.out << valid.err << outcome.out;
    }
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    VorT::WriteFile(log, Vorpal("check --sarif " + netlist + " " + wrong).out);
    ASSERT_EQ(parser.load(log).get(root), simdjson::SUCCESS);
    // value() throws when the pointer finds nothing, which fails the test instead of reading an
    // empty element.
    simdjson::dom::element result = root.at_pointer("/runs/0/results/0").value();
    EXPECT_EQ(std::string(result["ruleId"].get_string().value()), "V401");
    EXPECT_EQ(std::string(result["level"].get_string().value()), "error");
    EXPECT_EQ(int64_t(result.at_pointer("/locations/0/physicalLocation/region/startLine")), 2);
    EXPECT_EQ(int64_t(result.at_pointer("/locations/0/physicalLocation/region/startColumn")), 17);
    // The rule a result names must also be described in the driver's rules list.
    EXPECT_EQ(std::string(root.at_pointer("/runs/0/tool/driver/rules/0/id").get_string().value()),
              "V401");
    // The schema itself refuses a log without what SARIF requires.
    VorT::WriteFile(log, "{\"version\":\"2.1.0\",\"runs\":[{\"tool\":{\"driver\":{}}}]}");
    EXPECT_EQ(validate().exitCode, 1);
}

} // namespace
