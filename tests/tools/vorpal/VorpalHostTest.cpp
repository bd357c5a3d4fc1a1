// Runs the vorpal host as a user would: exit codes, output, and the files it leaves.
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using VorT::ReadFile;

fs::path Repo() {
    return VorT::Repo();
}

struct Outcome {
    int exitCode = -1;
    std::string output; // standard output and error together
};

// args are passed through the shell as written, so tests quote as a user would. The error
// stream joins the output unless errors is another redirection.
Outcome Vorpal(const std::string& args, const char* errors = "2>&1") {
    Outcome outcome;
    const std::string command = std::string(VORPAL_PATH) + " " + args + " " + errors;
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

class VorpalHost : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(Repo() / "examples/demo/demo.ucf", ucf);
        design = (Repo() / "examples/demo/demo.json").string() + " " + ucf.string();
    }
    VorT::TempDir temp;
    fs::path folder = temp.path;
    fs::path ucf = folder / "demo.ucf";
    std::string design;
};

// Each command's exit code, and a piece of what it prints.
TEST_F(VorpalHost, CommandsGiveTheConventionalExitCodesAndTheirAnswers) {
    const std::string netlist = (Repo() / "examples/demo/demo.json").string();
    const std::string naming = (Repo() / "tests/data/netnames/naming.json").string();
    const std::string fifo = (folder / "pipe.ucf").string();
    mkfifo(fifo.c_str(), 0600);
    const std::string bad = (folder / "bad.ucf").string();
    std::ofstream(bad) << "NET \"clk\" LOC = P1;\nNET \"a LOC = P2;\n";
    struct Row {
        std::string args;
        int exitCode;
        const char* output;
    } rows[] = {
        {"--version", 0, "vorpal 0.1.0"},
        {"--help", 0, "Subcommands:"},
        {"list --help", 0, "--prefix"},
        {"demo", 0, "PERIOD of clk: TIMESPEC \"TS_clk\""},
        {"", 2, ""},
        {"frobnicate", 2, ""},
        {"list things x.json", 2, ""},
        {"list nets " + folder.string() + "/missing.json", 1, "cannot open the netlist file"},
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
        EXPECT_EQ(outcome.exitCode, row.exitCode) << row.args << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(row.output), std::string::npos) << row.args << "\n"
                                                                      << outcome.output;
    }
}

TEST_F(VorpalHost, JsonOutputParsesBack) {
    const std::string naming = (Repo() / "tests/data/netnames/naming.json").string();
    struct Row {
        std::string args;
        const char* pointer; // a JSON pointer into the output
        const char* expected;
    } rows[] = {
        {"list nets " + design + " --kind CLOCK --json", "", "[\"clk\"]"},
        {"list nets " + naming + " --kind CLOCK --aliases --json", "/0/aliases/0", "clk_out"},
        {"list constraints " + design + " --json", "/0/text", "CONFIG PART = aurelia-cg196-2;"},
        {"query " + design + " period clk --json", "", ""},
        {"check " + ucf.string() + " --json", "", ""},
        {"commands --json", "/0", ""},
        {"edit " + design + " --dry-run --json -e 'tig name=TS_x nets=rst'", "/files/0/changed",
         "true"},
    };
    simdjson::dom::parser parser;
    for (const auto& row : rows) {
        const Outcome outcome = Vorpal(row.args, "2>/dev/null");
        EXPECT_EQ(outcome.exitCode, 0) << row.args;
        simdjson::dom::element root;
        ASSERT_EQ(parser.parse(outcome.output).get(root), simdjson::SUCCESS) << row.args << "\n"
                                                                             << outcome.output;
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
    const Outcome clean = Vorpal("check " + ucf.string());
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.output, "19 constraints, 0 errors, 0 warnings\n")
        << "the example reads cleanly";
    const Outcome dry = Vorpal("edit " + design + " -e 'voltage value=1.2' --dry-run --diff");
    EXPECT_EQ(dry.exitCode, 0) << dry.output;
    EXPECT_NE(dry.output.find("+VOLTAGE = 1.2 V;"), std::string::npos) << dry.output;
    EXPECT_EQ(ReadFile(ucf), original);

    const Outcome edit = Vorpal("edit " + design +
                                " -e 'period group=clk_grp name=TS_clk value=8'"
                                " -e \"disable text='NET \\\"rst\\\" TIG;'\"");
    EXPECT_EQ(edit.exitCode, 0) << edit.output;
    const std::string edited = ReadFile(ucf);
    EXPECT_NE(edited.find("TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 8 ns HIGH 50%;"),
              std::string::npos)
        << edited;
    EXPECT_NE(edited.find("#DISABLED# NET \"rst\" TIG;"), std::string::npos) << edited;
    EXPECT_EQ(Vorpal("check " + ucf.string()).output, "19 constraints, 0 errors, 0 warnings\n")
        << "the edited file reads back cleanly";

    const Outcome failed = Vorpal("edit " + design + " -e 'voltage value=1.2' -e 'nosuch x=1'");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.output.find("command 2"), std::string::npos) << failed.output;
    EXPECT_EQ(ReadFile(ucf), edited) << "a failed command saves nothing";

    EXPECT_NE(Vorpal("list constraints " + design).output.find(": #DISABLED# NET \"rst\" TIG;\n"),
              std::string::npos)
        << "a disabled constraint is listed with its mark";
    const Outcome enabled = Vorpal("edit " + design + " -e \"enable text='net rst TIG'\"");
    EXPECT_EQ(enabled.exitCode, 0) << enabled.output;
    EXPECT_EQ(ReadFile(ucf).find("#DISABLED#"), std::string::npos)
        << "a disabled constraint is found";
}

TEST_F(VorpalHost, AShellScriptStopsAtItsFirstFailingLine) {
    const std::string name = (Repo() / "examples/demo/demo").string();
    std::ofstream(folder / "script.vsh") << "# edits\n"
                                         << "open_file^" << name << "|" << ucf.string() << "\n"
                                         << "voltage value=1.2\n"
                                         << "save_file^" << name << "\n"
                                         << "nosuch x=1\n"
                                         << "voltage value=9\n";
    const Outcome outcome = Vorpal("shell " + (folder / "script.vsh").string());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.output.find("event: engine opened: " + name), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("script.vsh:5:"), std::string::npos) << outcome.output;
    EXPECT_NE(ReadFile(ucf).find("VOLTAGE = 1.2 V;"), std::string::npos);
    EXPECT_EQ(ReadFile(ucf).find("VOLTAGE = 9"), std::string::npos);
}

// At a terminal the shell prompts, goes on after a failing line, and recalls earlier lines
// with the arrow keys from a history kept in the home folder.
TEST_F(VorpalHost, TheTerminalShellEditsAndKeepsHistory) {
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("HOME", folder.c_str(), 1);
        execl(VORPAL_PATH, "vorpal", "shell", static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string typed = "nosuch x=1\n\x1b[A\n\x04";
    for (char c : typed) {
        ASSERT_EQ(write(terminal, &c, 1), 1);
        usleep(c == '\n' ? 100000 : 1000); // let the shell answer before the next key
    }
    std::string screen;
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
        screen.append(buffer, size_t(n));
    int status = 0;
    waitpid(child, &status, 0);
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << screen;
    EXPECT_NE(screen.find("vorpal> "), std::string::npos) << screen;
    EXPECT_NE(screen.find("<stdin>:2: unknown command 'nosuch'"), std::string::npos) << screen;
    const std::string history = ReadFile(folder / ".vorpal_history");
    const auto first = history.find("nosuch");
    EXPECT_TRUE(first != std::string::npos &&
                history.find("nosuch", first + 1) != std::string::npos)
        << "both lines are in the history: " << history;
}

} // namespace
