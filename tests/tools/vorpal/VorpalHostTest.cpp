// Runs the vorpal host as a user would: exit codes, output, and the files it leaves.
#include "RunVorpal.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using VorT::Outcome;
using VorT::ReadFile;

class VorpalHost : public ::testing::Test {
protected:
    void SetUp() override { fs::copy_file(VorT::Repo() + "/examples/demo/demo.ucf", ucf); }
    Outcome Vorpal(const std::string& line) { return VorT::RunVorpalLine(line, folder); }
    VorT::TempDir temp;
    std::string folder = temp.path;
    std::string netlist = VorT::Repo() + "/examples/demo/demo.json";
    std::string ucf = folder + "/demo.ucf";
    std::string design = netlist + " " + ucf;
};

// Each command's exit code, and a piece of what it prints.
TEST_F(VorpalHost, CommandsGiveTheConventionalExitCodesAndTheirAnswers) {
    const std::string naming = VorT::Repo() + "/tests/data/netnames/naming.json";
    const std::string fifo = folder + "/pipe.ucf";
    mkfifo(fifo.c_str(), 0600);
    const std::string bad = folder + "/bad.ucf";
    VorT::WriteFile(bad, "NET \"clk\" LOC = P1;\nNET \"a LOC = P2;\n");
    struct Row {
        std::string args;
        int exitCode;
        const char* output;
    } rows[] = {
        {"--version", 0, "vorpal 0.1.0"},
        {"--help", 0, "Subcommands:"},
        {"list --help", 0, "--prefix"},
        {"demo", 0, "PERIOD of clk: TIMESPEC \"TS_clk\""},
        {"list things x.json", 2, ""},
        {"list nets " + folder + "/missing.json", 1, "cannot open the netlist file"},
        {"edit " + netlist + " " + fifo + " --dry-run -e 'tig from=a'", 1, "is a FIFO"},
        {"check " + fifo, 1, "is a FIFO, not a constraints file"},
        {"check " + bad, 1, "bad.ucf:2:5: error:"},
        {"list nets " + design + " --prefix din_b", 0, "din_b<7>\n"},
        {"list blocks " + design + " --kind MACRO", 0, "u_core\n"},
        {"list nets " + naming + " --aliases --pattern 'u_core/acc<7>'", 0,
         "sum<7>\tu_core/acc<7>\tu_core/u_reg/q<7>\n"},
        {"list constraints " + design, 0, "NET \"rst\" TIG;"},
        {"query " + design + " period clk", 0,
         "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 10 ns HIGH 50%;"},
        {"query " + design + " offset-out clk", 0, "OFFSET = OUT 6 ns AFTER \"clk\";"},
        {"query " + design + " ranges", 0, "temperature 0 C to 85 C"},
    };
    for (const auto& row : rows) {
        const Outcome outcome = Vorpal(row.args);
        const std::string output = outcome.out + outcome.err;
        EXPECT_EQ(outcome.exitCode, row.exitCode) << row.args << "\n" << output;
        EXPECT_NE(output.find(row.output), std::string::npos) << row.args << "\n" << output;
    }
}

TEST_F(VorpalHost, JsonOutputParsesBack) {
    const std::string naming = VorT::Repo() + "/tests/data/netnames/naming.json";
    struct Row {
        std::string args;
        const char* pointer; // a JSON pointer into the output
        const char* expected;
    } rows[] = {
        {"list nets " + design + " --kind CLOCK --json", "", "[\"clk\"]"},
        {"list nets " + naming + " --kind CLOCK --aliases --json", "/0/aliases/0", "clk_out"},
        {"list constraints " + design + " --json", "/0/text", "CONFIG PART = aurelia-cg196-2;"},
        {"query " + design + " period clk --json", "", ""},
        {"edit " + design + " --dry-run --json -e 'tig name=TS_x nets=rst'", "/files/0/changed",
         "true"},
    };
    simdjson::dom::parser parser;
    for (const auto& row : rows) {
        const Outcome outcome = Vorpal(row.args);
        EXPECT_EQ(outcome.exitCode, 0) << row.args;
        simdjson::dom::element root;
        ASSERT_EQ(parser.parse(outcome.out).get(root), simdjson::SUCCESS) << row.args << "\n"
                                                                          << outcome.out;
        if (!*row.expected)
            continue;
        simdjson::dom::element value;
        ASSERT_EQ(root.at_pointer(row.pointer).get(value), simdjson::SUCCESS) << row.args;
        const std::string text =
            value.is_string() ? std::string(value.get_string().value()) : simdjson::minify(value);
        EXPECT_EQ(text, row.expected) << row.args;
    }
}

TEST_F(VorpalHost, EditsWriteOnlyWhatChangedAndDryRunsWriteNothing) {
    const std::string original = ReadFile(ucf);
    const std::string clean = "19 constraints, 0 errors, 0 warnings\n";
    const Outcome before = Vorpal("check " + ucf);
    EXPECT_EQ(before.exitCode, 0);
    EXPECT_EQ(before.err + before.out, clean) << "the example reads cleanly";
    const Outcome dry = Vorpal("edit " + design + " -e 'voltage value=1.2' --dry-run --diff");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_NE(dry.out.find("+VOLTAGE = 1.2 V;"), std::string::npos) << dry.out;
    EXPECT_EQ(ReadFile(ucf), original);

    const Outcome edit =
        VorT::RunVorpal({"edit", netlist, ucf, "-e", "period group=clk_grp name=TS_clk value=8",
                         "-e", "disable text='NET \"rst\" TIG;'"},
                        folder);
    EXPECT_EQ(edit.exitCode, 0) << edit.err;
    const std::string edited = ReadFile(ucf);
    EXPECT_NE(edited.find("TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 8 ns HIGH 50%;"),
              std::string::npos)
        << edited;
    EXPECT_NE(edited.find("#DISABLED# NET \"rst\" TIG;"), std::string::npos) << edited;
    const Outcome again = Vorpal("check " + ucf);
    EXPECT_EQ(again.err + again.out, clean) << "the edited file reads back cleanly";

    const Outcome failed = Vorpal("edit " + design + " -e 'voltage value=1.2' -e 'nosuch x=1'");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("command 2"), std::string::npos) << failed.err;
    EXPECT_EQ(ReadFile(ucf), edited) << "a failed command saves nothing";

    EXPECT_NE(Vorpal("list constraints " + design).out.find(": #DISABLED# NET \"rst\" TIG;\n"),
              std::string::npos)
        << "a disabled constraint is listed with its mark";
    const Outcome enabled =
        VorT::RunVorpal({"edit", netlist, ucf, "-e", "enable text='net rst TIG'"}, folder);
    EXPECT_EQ(enabled.exitCode, 0) << enabled.err;
    EXPECT_EQ(ReadFile(ucf).find("#DISABLED#"), std::string::npos)
        << "a disabled constraint is found";
}

// A script takes the editing commands, saves when told, and stops at its first failing line.
TEST_F(VorpalHost, AShellScriptStopsAtItsFirstFailingLine) {
    const std::string name = VorT::Repo() + "/examples/demo/demo";
    const std::string script = folder + "/script.vsh";
    VorT::WriteFile(ucf, "NET \"clk\" LOC = P80;\n");
    VorT::WriteFile(script, "# edits\nopen_file^" + name + "|" + ucf +
                                "\nset net=clk IOSTANDARD=LVCMOS33\nset net=rst LOC=P80 --force\n"
                                "unset net=clk attr=LOC\nvoltage value=1.2\nsave_file^" +
                                name + "\nset net=clk LOC=P80\nvoltage value=9\nsave_file^" + name +
                                "\n");
    const Outcome outcome = Vorpal("shell " + script);
    const std::string output = outcome.out + outcome.err;
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(output.find("event: engine opened: " + name), std::string::npos) << output;
    EXPECT_NE(output.find("script.vsh:8:"), std::string::npos) << output;
    EXPECT_NE(output.find("is taken by net \"rst\""), std::string::npos) << output;
    EXPECT_EQ(ReadFile(ucf),
              "NET \"clk\" IOSTANDARD = LVCMOS33;\nNET \"rst\" LOC = P80;\nVOLTAGE = 1.2 V;\n");
}

// At a terminal the shell prompts, goes on after a failing line, and recalls earlier lines
// with the arrow keys from a history kept in the home folder.
TEST_F(VorpalHost, TheTerminalShellEditsAndKeepsHistory) {
    const Outcome run = VorT::RunVorpalAtTerminal({"shell"}, "nosuch x=1\n\x1b[A\n\x04", folder);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("vorpal> "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("<stdin>:2: command failed: nosuch x=1"), std::string::npos) << run.out;
    const std::string history = ReadFile(folder + "/.vorpal_history");
    const auto first = history.find("nosuch");
    EXPECT_TRUE(first != std::string::npos &&
                history.find("nosuch", first + 1) != std::string::npos)
        << "both lines are in the history: " << history;
}

} // namespace
