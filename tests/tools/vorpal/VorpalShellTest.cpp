// The shell as a user meets it: scripts on standard input, and a terminal driven through a pty.
#include "RunVorpal.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace {

using VorT::Outcome;
using VorT::ReadFile;

// Shell fixture. Open builds the "open_file^NETLIST|FILES" line. Script writes text to a file and
// feeds that file as standard input to "vorpal shell" run in the test folder.
class VorpalShell : public ::testing::Test {
public:
    // original is a member initialiser, so it is already read when SetUp runs.
    void SetUp() override { VorT::WriteFile(ucf, original); }
    std::string Open(const std::string& files) const {
        return "open_file^" + netlist + "|" + files;
    }
    Outcome Script(const std::string& text) {
        VorT::WriteFile(folder + "/script", text);
        // The c_str() temporary lives until the end of the full expression, which includes the
        // whole call.
        return VorT::RunVorpal({"shell"}, folder, (folder + "/script").c_str());
    }
    VorT::TempDir temp;
    std::string folder = temp.path;
    std::string netlist = VorT::Repo() + "/examples/demo/demo.json";
    std::string ucf = folder + "/demo.ucf";
    std::string original = ReadFile(VorT::Repo() + "/examples/demo/demo.ucf");
};

// A script exits 1 after an unknown command or when it ends with unsaved changes. Once quit is
// read, later lines are not run, so 'frob' after quit is never reported. saved records whether
// demo.ucf differs afterwards.
TEST_F(VorpalShell, ScriptsSayWhatWentWrongAndLoseNothingUnsaid) {
    const std::string edit = "\nset net=clk LOC=P82\n";
    struct Row {
        std::string script;
        int exitCode;
        std::string message; // within the output, empty for none
        std::string absent;  // not within the output
        bool saved;
    };
    const std::vector<Row> rows{
        {"frob x=1\nhelp\n", 1, "<stdin>:1: unknown command 'frob'; type help for the commands",
         "open_file^", false},
        {"help\n", 0, "open_file^DESIGN", "error", false},
        {Open(ucf) + edit + "quit\nfrob\n", 1,
         "<stdin>: the script ended with unsaved changes in " + netlist, "'frob'", false},
        {Open(ucf) + edit, 1, "unsaved changes in " + netlist + ";", "", false},
        {Open(ucf) + edit + "frob\n", 1, "unsaved changes in " + netlist, "", false},
        {Open(ucf) + edit + "save_file^" + netlist + "\n", 0, "", "error", true},
        {Open(ucf) + edit + "close_file^" + netlist + "\n", 0, "", "error", false},
        {Open(ucf) + "\n" + Open(folder + "/./demo.ucf") + "\nopen_file^" + netlist + "\n", 0, "",
         "error", false},
        {Open(ucf) + "\n" + Open(folder + "/other.ucf") + edit, 1,
         "<stdin>:2: the design " + netlist + " is already open with " + ucf + "; close_file^",
         "unsaved", false},
        {"new_file^fresh\n" + Open(ucf) + "\n" + "open_file^fresh|" + ucf + "\n", 1,
         "the design fresh is already open without constraints files", "", false},
    };
    // The file is reset for every row because one row saves.
    for (const auto& row : rows) {
        VorT::WriteFile(ucf, original);
        const Outcome run = Script(row.script);
        // Standard output and standard error are joined, so a message is found wherever it was
        // printed.
        const std::string output = run.out + run.err;
        EXPECT_EQ(run.exitCode, row.exitCode) << row.script << output;
        if (!row.message.empty()) {
            EXPECT_NE(output.find(row.message), std::string::npos) << row.script << output;
        }
        if (!row.absent.empty()) {
            EXPECT_EQ(output.find(row.absent), std::string::npos) << row.script << output;
        }
        EXPECT_EQ(ReadFile(ucf) != original, row.saved) << row.script;
    }
}

// "\x04" is Ctrl-D and "\x03" is Ctrl-C. Ending with unsaved changes prompts before leaving. In
// the last row, Ctrl-C drops the typed "frob", so only quit runs.
TEST_F(VorpalShell, TheTerminalAsksBeforeDroppingChangesAndCtrlCClearsTheLine) {
    const std::string edit = Open(ucf) + "\nset net=clk LOC=P82\n";
    struct Row {
        std::string keys;
        int exitCode;
        bool saved;
        std::string shown;  // within the screen
        std::string absent; // not on the screen
    };
    const std::vector<Row> rows{
        {edit + "\x04y\n", 0, true, "unsaved changes in " + netlist, ""},
        {edit + "quit\nn\ny\n", 0, false, "quit anyway?", ""},
        {edit + "\x04n\nn\nsave_file^" + netlist + "\nquit\n", 0, true, "save?", ""},
        {"frob\x03quit\n", 0, false, "vorpal> ", "unknown command"},
    };
    for (const auto& row : rows) {
        VorT::WriteFile(ucf, original);
        const Outcome run = VorT::RunVorpalAtTerminal({"shell"}, row.keys, folder);
        const std::string& screen = run.out;
        EXPECT_EQ(run.exitCode, row.exitCode) << row.keys << screen;
        EXPECT_NE(screen.find(row.shown), std::string::npos) << row.keys << screen;
        if (!row.absent.empty()) {
            EXPECT_EQ(screen.find(row.absent), std::string::npos) << row.keys << screen;
        }
        // saved is true only for the rows whose answers lead to a save.
        EXPECT_EQ(ReadFile(ucf) != original, row.saved) << row.keys << screen;
    }
}

// Only a terminal catches Ctrl-C: a script waiting for input stops as programs do.
TEST_F(VorpalShell, CtrlCStopsAScript) {
    // The parent keeps the write end open until after waitpid, so the shell never sees end of
    // input and is still waiting when the signal arrives.
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], 0);
        close(input[1]);
        execl(VORPAL_PATH, "vorpal", "shell", static_cast<char*>(nullptr));
        // If exec fails, the child exits 127 instead of by signal, and the expectation below
        // fails.
        _exit(127);
    }
    close(input[0]);
    // Gives the child time, 0.3 s, to start and block on input before SIGINT is sent.
    usleep(300000);
    kill(child, SIGINT);
    int status = 0;
    waitpid(child, &status, 0);
    close(input[1]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
}

} // namespace
