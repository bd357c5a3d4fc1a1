// vorpal check as CI and editors use it: the text lines and summary, exit codes under
// --werror and the opt-in rules, the JSON fields, and a SARIF log the SARIF schema accepts.
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome Shell(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

Outcome Vorpal(const std::string& args, const char* errors = "2>&1") {
    return Shell(std::string(VORPAL_PATH) + " " + args + " " + errors);
}

class VorpalCheck : public ::testing::Test {
protected:
    void SetUp() override {
        VorT::WriteFile(warn, "NET \"led<9>\" LOC = P40;\nNET \"clk\" LOCC = P80;\n");
        VorT::WriteFile(wrong, "NET \"clk\" LOC = P80;\nNET \"rst\" LOC = P80;\n");
        VorT::WriteFile(unmatched, "NET \"led<9>\" LOC = P40;\n");
    }
    VorT::TempDir temp;
    std::string netlist = "--netlist " + VorT::Repo() + "/examples/demo/demo.json";
    std::string demo = VorT::Repo() + "/examples/demo/demo.ucf";
    std::string warn = temp.path + "/warn.ucf";
    std::string wrong = temp.path + "/wrong.ucf";
    std::string unmatched = temp.path + "/unmatched.ucf";
};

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
        EXPECT_EQ(outcome.exitCode, row.exitCode) << row.args << "\n" << outcome.output;
        if (*row.output) {
            EXPECT_NE(outcome.output.find(row.output), std::string::npos) << row.args << "\n"
                                                                          << outcome.output;
        } else if (row.exitCode != 2) {
            EXPECT_EQ(outcome.output, "19 constraints, 0 errors, 0 warnings\n") << row.args;
        }
    }
}

TEST_F(VorpalCheck, TextLinesGiveFileLineColumnSeverityMessageAndCode) {
    const Outcome outcome = Vorpal("check " + netlist + " " + warn);
    EXPECT_EQ(outcome.output,
              warn +
                  ":1:5: warning: NET \"led<9>\" matches no net of the design; did you mean "
                  "\"led<0>\", \"led<1>\" or \"led<2>\"? [V101]\n" +
                  warn +
                  ":2:11: warning: unknown attribute \"LOCC\"; did you mean \"LOC\"? [V301]\n" +
                  "2 constraints, 0 errors, 2 warnings\n");
}

TEST_F(VorpalCheck, JsonHoldsTheFieldsOfEachDiagnostic) {
    const Outcome outcome = Vorpal("check --json " + netlist + " " + warn, "2>/dev/null");
    EXPECT_EQ(outcome.exitCode, 0);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(outcome.output).get(root), simdjson::SUCCESS) << outcome.output;
    simdjson::dom::array items;
    ASSERT_EQ(root.get_array().get(items), simdjson::SUCCESS);
    ASSERT_EQ(items.size(), 2u);
    simdjson::dom::object first = items.at(0).get_object();
    std::string keys;
    for (auto field : first)
        keys += std::string(field.key) + " ";
    EXPECT_EQ(keys, "file line column severity code message ");
    EXPECT_EQ(std::string(first["file"].get_string().value()), warn);
    EXPECT_EQ(int64_t(first["line"]), 1);
    EXPECT_EQ(int64_t(first["column"]), 5);
    EXPECT_EQ(std::string(first["severity"].get_string().value()), "warning");
    EXPECT_EQ(std::string(first["code"].get_string().value()), "V101");
    EXPECT_EQ(Vorpal("check --json " + netlist + " " + demo, "2>/dev/null").output, "[]\n");
    // simdjson refuses text that is not UTF-8: a name in another encoding still parses.
    const std::string latin = temp.path + "/latin.ucf";
    VorT::WriteFile(latin, "NET \"caf\xe9\" LOC = P1;\n");
    const Outcome encoded = Vorpal("check --json " + netlist + " " + latin, "2>/dev/null");
    simdjson::dom::element again;
    ASSERT_EQ(parser.parse(encoded.output).get(again), simdjson::SUCCESS) << encoded.output;
    EXPECT_NE(encoded.output.find("caf\xEF\xBF\xBD"), std::string::npos) << encoded.output;
}

TEST_F(VorpalCheck, SarifLogsPassTheSarifSchema) {
    const std::string validator = VorT::Repo() + "/tests/data/sarif/validate.py";
    const std::string log = temp.path + "/check.sarif";
    // A file name with a blank shows that locations are written as URI references.
    const std::string spaced = temp.path + "/two words.ucf";
    VorT::WriteFile(spaced, VorT::ReadFile(warn) + VorT::ReadFile(wrong));
    // A name in another encoding than UTF-8 reaches the log as valid UTF-8.
    const std::string latin = temp.path + "/latin.ucf";
    VorT::WriteFile(latin, "NET \"caf\xe9\" LOC = P1;\n");
    for (const std::string& ucf : {demo, warn, wrong, "'" + spaced + "'", latin}) {
        const Outcome outcome = Vorpal("check --sarif " + netlist + " " + ucf + " > " + log);
        EXPECT_NE(outcome.exitCode, 2) << ucf << "\n" << outcome.output;
        const Outcome valid = Shell("/usr/bin/python3 " + validator + " " + log + " 2>&1");
        EXPECT_EQ(valid.exitCode, 0) << ucf << ": " << valid.output << VorT::ReadFile(log);
    }
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    Vorpal("check --sarif " + netlist + " " + wrong + " > " + log);
    ASSERT_EQ(parser.load(log).get(root), simdjson::SUCCESS);
    simdjson::dom::element result = root.at_pointer("/runs/0/results/0").value();
    EXPECT_EQ(std::string(result["ruleId"].get_string().value()), "V401");
    EXPECT_EQ(std::string(result["level"].get_string().value()), "error");
    EXPECT_EQ(int64_t(result.at_pointer("/locations/0/physicalLocation/region/startLine")), 2);
    EXPECT_EQ(int64_t(result.at_pointer("/locations/0/physicalLocation/region/startColumn")), 17);
    EXPECT_EQ(std::string(root.at_pointer("/runs/0/tool/driver/rules/0/id").get_string().value()),
              "V401");
    // The schema itself refuses a log without what SARIF requires.
    VorT::WriteFile(log, "{\"version\":\"2.1.0\",\"runs\":[{\"tool\":{\"driver\":{}}}]}");
    EXPECT_EQ(Shell("/usr/bin/python3 " + validator + " " + log + " >/dev/null 2>&1").exitCode, 1);
}

} // namespace
