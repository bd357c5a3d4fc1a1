// A user's mistakes, one table per kind: the exit code, the message, and the files on disk
// byte for byte before and after.
#include "RunVorpal.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using VorT::Outcome;
using VorT::ReadFile;
using VorT::RunVorpal;

// Fixture for the mistake tests. Each test gets a fresh temporary folder holding a copy of the
// demo constraints file and an empty sub/a.ucf. The demo netlist is read in place from the
// repository, so it lies outside what Files() compares.
class VorpalMistakes : public ::testing::Test {
public:
    // The order matters: the folder must exist before anything is written into it, and sub/ must
    // exist before sub/a.ucf is written.
    void SetUp() override {
        // Every path below is built on the folder. With an empty folder, ucf would become
        // "/demo.ucf" at the filesystem root, so the test stops here.
        ASSERT_FALSE(folder.empty());
        // The demo bytes are kept so later checks can compare the file with its starting text
        // after a run.
        original = ReadFile(VorT::Repo() + "/examples/demo/demo.ucf");
        VorT::WriteFile(ucf, original);
        fs::create_directory(folder + "/sub");
        // An empty second constraints file. FileMustNameAnOpenConstraintsFile opens it beside
        // demo.ucf, and every snapshot includes it.
        VorT::WriteFile(folder + "/sub/a.ucf", "");
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Files() const {
        // Keys are full path strings, so the maps are equal only when the same files exist with
        // the same bytes. A new, deleted or rewritten file anywhere under the folder, including a
        // leftover temporary file, makes them differ. A hard link is listed once under each of its
        // names.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadFile(entry.path().string());
        return files;
    }
    // Members are initialised in declaration order. temp must come before folder, and folder
    // before ucf, or they would read a path that has not been built yet.
    VorT::TempDir temp;
    std::string folder = temp.path;
    std::string netlist = VorT::Repo() + "/examples/demo/demo.json";
    std::string ucf = folder + "/demo.ucf";
    std::string original;
};

// One refused invocation: the command line, the exit code it must give, and a piece of text
// standard error must contain.
struct Row {
    std::string args; // split at blanks, 'quotes' keep them
    int exitCode;
    std::string err; // expected within standard error
};

// Runs every row and checks that none of them changed any file.
void RunRowsChangingNothing(const VorpalMistakes& test, const std::string& folder,
                            const std::vector<Row>& rows) {
    // Each row takes its own snapshot right before it runs. Because every row must change nothing,
    // each one still starts from the files SetUp wrote.
    for (const auto& row : rows) {
        const std::string& what = row.args;
        const auto before = test.Files();
        // The line is run with the temporary folder as working directory.
        const VorT::Outcome run = VorT::RunVorpalLine(row.args, folder);
        EXPECT_EQ(run.exitCode, row.exitCode) << what << "\n" << run.err;
        // This is a substring match, so a row may give only the start or a middle part of a longer
        // message.
        EXPECT_NE(run.err.find(row.err), std::string::npos) << what << "\n" << run.err;
        // Each message is printed after the "vorpal: error: " prefix, so this catches a message
        // that repeats the program name after that prefix.
        EXPECT_EQ(run.err.find("vorpal: error: vorpal"), std::string::npos) << what;
        // The whole map is compared, so one extra, missing or altered file fails the row.
        EXPECT_EQ(test.Files(), before) << what;
    }
}

// The misspelt file is placed in different positions: alone, as a second constraints file, after
// the netlist, and before the query words. Every position must give exit 1 and the same exact
// message.
TEST_F(VorpalMistakes, ReadOnlySubcommandsRefuseAMissingFile) {
    const std::string typo = folder + "/typo.ucf";
    const std::string message = "vorpal: error: " + typo + ": no such file\n";
    RunRowsChangingNothing(*this, folder,
                           {
                               {"check " + typo, 1, message},
                               {"check " + ucf + " " + typo, 1, message},
                               {"list nets " + netlist + " " + typo, 1, message},
                               {"list constraints " + netlist + " " + typo, 1, message},
                               {"query " + netlist + " " + typo + " period clk", 1, message},
                           });
    // None of the refusals created the file they were given.
    EXPECT_FALSE(fs::exists(typo));
    // Unlike the read-only subcommands, edit accepts a constraints file that does not exist yet.
    const VorT::Outcome edit =
        RunVorpal({"edit", netlist, folder + "/new.ucf", "-e", "voltage value=1.2"}, folder);
    EXPECT_EQ(edit.exitCode, 0) << "an edit may start a new file: " << edit.err;
    // The new file holds only the line the edit wrote.
    EXPECT_EQ(ReadFile(folder + "/new.ucf"), "VOLTAGE = 1.2 V;\n");
}

// Three spellings point at demo.ucf: a "/./" path, a "sub/../" path and a hard link. The hard link
// cannot be recognised from the path text, so the refusal has to follow the file itself.
TEST_F(VorpalMistakes, TwoNamesOfOneFileAreRefused) {
    fs::create_hard_link(ucf, folder + "/link.ucf");
    const std::string dotted = folder + "/./demo.ucf";
    // The message quotes both names as the user typed them, in argument order: the first
    // constraints file, then the second.
    const std::string both = "'" + ucf + "' and '" + dotted + "' name one file";
    // edit ends in a blank, so edit + name gives two constraints-file arguments. voltage starts
    // with a blank and is quoted, so it stays one -e argument.
    const std::string edit = "edit " + netlist + " " + ucf + " ",
                      voltage = " -e 'voltage value=1.2'";
    RunRowsChangingNothing(*this, folder,
                           {
                               {edit + dotted + voltage, 1, both},
                               {edit + folder + "/sub/../demo.ucf" + voltage, 1, "name one file"},
                               {edit + folder + "/link.ucf" + voltage, 1, "name one file"},
                               {"check " + ucf + " " + dotted, 1, both},
                               {"list constraints " + netlist + " " + ucf + " " + dotted, 1, both},
                           });
}

TEST_F(VorpalMistakes, FileMustNameAnOpenConstraintsFile) {
    const std::string sub = folder + "/sub/a.ucf";
    RunRowsChangingNothing(
        *this, folder,
        {
            {"edit " + netlist + " " + ucf + " " + sub + " -e 'voltage value=1.2 file=b.ucf'", 1,
             "file=b.ucf names no constraints file of the design"},
            {"edit " + netlist + " " + ucf + " -e 'voltage value=1.2 file=" + sub + "'", 1,
             "file=" + sub + " names no constraints file"},
        });
    // A dry run shows the edit in the file the real run writes, under the user's name.
    const VorT::Outcome dry = RunVorpal(
        {"edit", netlist, ucf, sub, "--dry-run", "--diff", "-e", "voltage value=1.2 file=" + sub},
        folder);
    // The real run is expected to succeed where the refused rows failed, because sub now appears
    // among the opened files.
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    // sub is absolute, so the diff header reads "+++ b/…". The hunk "-0,0 +1" means the file was
    // empty before and has one line afterwards.
    EXPECT_NE(dry.out.find("+++ b" + sub + "\n@@ -0,0 +1 @@\n+VOLTAGE = 1.2 V;\n"),
              std::string::npos)
        << dry.out;
    // demo.ucf appears nowhere, so the diff contains no hunk for the other opened file.
    EXPECT_EQ(dry.out.find("demo.ucf"), std::string::npos) << dry.out;
    const VorT::Outcome real =
        RunVorpal({"edit", netlist, ucf, sub, "-e", "voltage value=1.2 file=" + sub}, folder);
    EXPECT_EQ(real.exitCode, 0) << real.err;
    EXPECT_EQ(ReadFile(sub), "VOLTAGE = 1.2 V;\n");
    // The edit went only to the file named by file=.
    EXPECT_EQ(ReadFile(ucf), original);
}

TEST_F(VorpalMistakes, ValuesAreCheckedBeforeTheDesignSeesThem) {
    // The command is wrapped in single quotes, so the line splitter keeps it as one argument after
    // -e.
    auto edit = [&](const std::string& command) {
        return "edit " + netlist + " " + ucf + " -e '" + command + "'";
    };
    // Each row expects exit 1, a message naming the key and the bad value, and no file changes.
    // Rows whose message ends in "it takes" check that the accepted values are listed without
    // fixing the list itself.
    RunRowsChangingNothing(
        *this, folder,
        {
            {edit("period group=clk_grp name=TS_clk value=two"), 1, "value=two: not a number"},
            {edit("period group=clk_grp name=TS_clk value=8 unit=nss"), 1,
             "unit=nss: not a unit that unit= takes; it takes"},
            {edit("maxdelay net=rst value=-5"), 1, "value=-5: negative"},
            {edit("period group=clk_grp name=TS_clk value=8 duty=150"), 1,
             "duty=150: not a duty cycle; duty= takes 0 to 100"},
            {edit("offset-in clock=clk value=1 unit=MHz"), 1, "unit=MHz: not a unit"},
            {edit("voltage value=9"), 1, "value=9: outside the device's range; it takes"},
            {edit("temperature value=400"), 1, "value=400: outside the device's range"},
            {edit("temperature value=hot"), 1, "value=hot: not a number"},
            {edit("period group=clk_grp name=TS_clk value=8 pulse=UP"), 1, "pulse=UP"},
            {edit("period group=clk_grp value=8"), 1, "period needs name="},
            {edit("maxdelay value=2"), 1, "maxdelay needs net="},
        });
}

// Usage mistakes exit 2. The two mistakes about data, a constraint that does not exist and a
// netlist that cannot be opened, exit 1. The rows pin down that split.
TEST_F(VorpalMistakes, UsageErrorsNameWhatWasWrong) {
    RunRowsChangingNothing(
        *this, folder,
        {
            {"frobnicate", 2,
             "vorpal: error: unknown subcommand 'frobnicate'; the subcommands are list, "},
            {"--frob", 2, "vorpal: error: unknown option '--frob'"},
            {"check " + ucf + " --frob", 2, "vorpal: error: check: unknown option '--frob'"},
            {"list nets " + netlist + " --kind FF", 2,
             "--kind FF is no kind of nets; the kinds are PAD, CLOCK"},
            {"list blocks " + netlist + " --kind CLOCK", 2,
             "--kind CLOCK is no kind of blocks; the kinds are FF, LATCH, RAM, PAD, MULT"},
            {"list groups " + netlist + " " + ucf + " --kind FF", 2,
             "--kind does not apply to list groups"},
            {"query " + netlist + " " + ucf + " period", 2, "query period takes 1 argument, not 0"},
            {"query " + netlist + " " + ucf + " init u_core", 2, "query init takes 2 arguments"},
            {"query " + netlist + " " + ucf + " frob", 2,
             "no query among the words; the queries are"},
            {"query " + netlist + " " + ucf + " period nosuchclk", 1,
             "query period nosuchclk: no such constraint"},
            {"serve " + netlist, 2, "serve: give NETLIST and at least one UCF, or --project"},
            {"serve --project " + folder + "/demo.prj " + netlist, 2,
             "--project names the netlist and files; give no NETLIST or UCF with it"},
            {"serve " + netlist + " " + ucf + " --port 70000", 2,
             "--port: Value 70000 not in range"},
            {"serve " + folder + "/nosuch.json " + ucf + " --no-browser", 1,
             "nosuch.json: cannot open the netlist file"},
            {"", 2, "a subcommand is needed"},
        });
}

// An unknown first statement gives a warning, and the second line is the file's single constraint.
// The warning must start standard error at offset 0 with its file:line:column and must not carry
// the program prefix.
TEST_F(VorpalMistakes, DiagnosticsArePrintedOnceWithTheirPlace) {
    const std::string warned = folder + "/warned.ucf";
    VorT::WriteFile(warned, "FROBNICATE;\nNET \"a\" LOC = P1;\n");
    const VorT::Outcome run = RunVorpal({"check", warned}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find(warned + ":1:1: warning: "), 0u) << run.err;
    EXPECT_EQ(run.err.find("vorpal: warning"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "1 constraint, 0 errors, 1 warning\n");

    // The demo file checks clean. --werror turns the one warning into exit 1 but still prints the
    // count. -q removes both the count and the warning, while --werror still decides the exit
    // code.
    struct CheckRow {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        bool warningShown;
    } rows[] = {
        {{"check", ucf}, 0, "19 constraints, 0 errors, 0 warnings\n", false},
        {{"check", "--werror", warned}, 1, "1 constraint, 0 errors, 1 warning\n", true},
        {{"-q", "check", warned}, 0, "", false},
        {{"-q", "check", "--werror", warned}, 1, "", false},
    };
    for (const auto& row : rows) {
        const VorT::Outcome r = RunVorpal(row.args, folder);
        EXPECT_EQ(r.exitCode, row.exitCode) << row.args.back() << r.err;
        EXPECT_EQ(r.out, row.out) << row.args.back();
        EXPECT_EQ(r.err.find("warning:") != std::string::npos, row.warningShown)
            << row.args.back() << r.err;
    }
}

// Eighty unknown statements give eighty warnings. The note reports 30 not shown, so 80 - 30 = 50
// are printed. The summary still counts all 80, and warnings alone keep the exit code at 0.
TEST_F(VorpalMistakes, AFloodOfMessagesEndsWithACount) {
    const std::string flood = folder + "/flood.ucf";
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += "FROBNICATE" + std::to_string(i) + ";\n";
    VorT::WriteFile(flood, text);
    const VorT::Outcome run = RunVorpal({"check", flood}, folder);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("vorpal: note: 30 more messages not shown\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "0 constraints, 0 errors, 80 warnings\n");
}

TEST_F(VorpalMistakes, AFailedWriteToStandardOutputFails) {
    // The same listing is run against a full disk and against a closed pipe. Both must turn the
    // failed write into exit 1 with a message, and int(output) names the failing mode.
    for (const auto output : {VorT::Output::FullDisk, VorT::Output::ClosedPipe}) {
        const VorT::Outcome run = RunVorpal({"commands"}, folder, nullptr, output);
        EXPECT_EQ(run.exitCode, 1) << int(output);
        EXPECT_NE(run.err.find("vorpal: error: standard output could not be written"),
                  std::string::npos)
            << int(output) << ": " << run.err;
    }
}

TEST_F(VorpalMistakes, RoundtripWritesTheFileBackUnchanged) {
    const std::string out = folder + "/out.ucf";
    const VorT::Outcome run = RunVorpal({"roundtrip", ucf, out}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Reading and writing the demo file gives back identical bytes.
    EXPECT_EQ(ReadFile(out), original);
    const std::string bad = folder + "/bad.ucf";
    // The quote opened at column 5 is never closed, so the file cannot be read.
    VorT::WriteFile(bad, "NET \"clk LOC = P80;\n");
    // out is pre-filled, so a failed run that truncated or replaced it would be visible.
    VorT::WriteFile(out, "kept\n");
    const VorT::Outcome failed = RunVorpal({"roundtrip", bad, out}, folder);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find(bad + ":1:5: error:"), std::string::npos) << failed.err;
    // On a read error, the existing output file keeps its bytes.
    EXPECT_EQ(ReadFile(out), "kept\n");
}

// An edit of a constraint the file has changes what it names, in its place, and nothing else.
TEST_F(VorpalMistakes, EditsChangeOnlyWhatTheyAreTold) {
    // Three statements are appended to the demo text, so voltage, temperature and maxdelay each
    // already have a line to edit in place.
    const std::string base = original + "TEMPERATURE = 60 C;\nVOLTAGE = 1.15 V;\n"
                                        "NET \"rst\" MAXDELAY = 3 ns;\n";
    // Replaces only the first occurrence of from. from must occur in base: find would return npos,
    // and replace at npos throws std::out_of_range.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = base;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The demo period is rewritten with a different pulse, duty cycle and an added jitter, so the
    // first row can show that value= alone leaves those fields as they are.
    const std::string lowPeriod = with("10 ns HIGH 50%", "10 ns LOW 40% INPUT_JITTER 200 ps");
    struct EditRow {
        const char* what;
        std::string before;
        std::string command;
        std::string after;
    } rows[] = {
        {"period keeps its pulse, duty cycle and jitter", lowPeriod,
         "period group=clk_grp name=TS_clk value=8",
         with("10 ns HIGH 50%", "8 ns LOW 40% INPUT_JITTER 200 ps")},
        {"period changes a key it is given", base,
         "period group=clk_grp name=TS_clk value=10 duty=40",
         with("10 ns HIGH 50%", "10 ns HIGH 40%")},
        {"voltage stays in its place", base, "voltage value=1.2",
         with("VOLTAGE = 1.15 V", "VOLTAGE = 1.2 V")},
        {"temperature stays in its place", base, "temperature value=70",
         with("TEMPERATURE = 60 C", "TEMPERATURE = 70 C")},
        {"maxdelay replaces the net's one", base, "maxdelay net=rst value=4",
         with("MAXDELAY = 3 ns", "MAXDELAY = 4 ns")},
        {"maxdelay with a unit", base, "maxdelay net=rst value=500 unit=ps",
         with("MAXDELAY = 3 ns", "MAXDELAY = 500 ps")},
    };
    // ucf is rewritten before every row, so each edit starts from its own row's before text.
    for (const auto& row : rows) {
        VorT::WriteFile(ucf, row.before);
        const VorT::Outcome run = RunVorpal({"edit", netlist, ucf, "-e", row.command}, folder);
        EXPECT_EQ(run.exitCode, 0) << row.what << ": " << run.err;
        EXPECT_EQ(ReadFile(ucf), row.after) << row.what;
    }
}

// Each command names something the netlist lacks. It warns but still exits 0, and --dry-run leaves
// the file as it was.
TEST_F(VorpalMistakes, EditsNamingMissingObjectsWarnAtOnce) {
    struct WarnRow {
        std::string command;
        std::string warning;
    } rows[] = {
        {"period group=nosuchnet name=TS_x value=8",
         "vorpal: warning: period: group=nosuchnet matches no object of the design\n"},
        {"offset-in clock=nosuchclk value=2",
         "vorpal: warning: offset-in: clock=nosuchclk matches no object of the design\n"},
        {"maxdelay net=nosuch value=2",
         "vorpal: warning: maxdelay: net=nosuch matches no object of the design\n"},
    };
    for (const auto& row : rows) {
        const VorT::Outcome run =
            RunVorpal({"edit", netlist, ucf, "--dry-run", "-e", row.command}, folder);
        EXPECT_EQ(run.exitCode, 0) << row.command << ": " << run.err;
        EXPECT_NE(run.err.find(row.warning), std::string::npos) << row.command << ": " << run.err;
        EXPECT_EQ(ReadFile(ucf), original) << row.command;
    }
    // Three known names in one run, one per -e, must give no warning.
    const VorT::Outcome known = RunVorpal(
        {"edit", netlist, ucf, "--dry-run", "-e", "period group=clk_grp name=TS_clk value=8", "-e",
         "offset-out clock=clk value=5", "-e", "maxdelay net=rst value=2"},
        folder);
    EXPECT_EQ(known.err.find("warning"), std::string::npos) << known.err;
}

// Required keys are listed bare and optional keys in brackets. Each expected line starts and ends
// with "\n", so a match must cover a whole line.
TEST_F(VorpalMistakes, CommandsMarkTheirRequiredKeys) {
    const VorT::Outcome run = RunVorpal({"commands"}, folder);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* line :
         {"\nperiod group= name= value= [unit=] [pulse=] [duty=] [duty-unit=] [jitter=] "
          "[jitter-unit=] [priority=] [file=]\n",
          "\nvoltage value= [file=]\n", "\nmaxdelay net= value= [unit=] [file=]\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
}

TEST_F(VorpalMistakes, SavingKeepsReadOnlyFilesHardLinksAndOwners) {
    const std::string command = "voltage value=1.2";
    const std::string edited = original + "VOLTAGE = 1.2 V;\n";
    // A read-only file stays as it is unless --force is given.
    fs::permissions(ucf, fs::perms::owner_read | fs::perms::group_read);
    const VorT::Outcome refused = RunVorpal({"edit", netlist, ucf, "-e", command}, folder);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(ucf + " is read-only; give --force to replace it"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadFile(ucf), original);
    const VorT::Outcome forced =
        RunVorpal({"edit", netlist, ucf, "--force", "-e", command}, folder);
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(ReadFile(ucf), edited);
    EXPECT_EQ(fs::status(ucf).permissions(), fs::perms::owner_read | fs::perms::group_read)
        << "the forced save keeps the permissions";

    // Every hard link sees the new text, and the folder holds no copy afterwards.
    fs::permissions(ucf, fs::perms::owner_read | fs::perms::owner_write);
    VorT::WriteFile(ucf, original);
    fs::create_hard_link(ucf, folder + "/sub/link.ucf");
    // The count already includes the link, so an equal count afterwards means no backup or
    // temporary file was left.
    const auto before = Files().size();
    const VorT::Outcome linked = RunVorpal({"edit", netlist, ucf, "-e", command}, folder);
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_EQ(ReadFile(folder + "/sub/link.ucf"), edited);
    // A rename onto ucf would give it a new inode with one link. A count of 2 shows the existing
    // file was written in place.
    EXPECT_EQ(fs::hard_link_count(ucf), 2u);
    EXPECT_EQ(Files().size(), before);

    // Owner and group are kept (the tests may run as a user who cannot give files away).
    struct stat status {};
    const std::string owned = folder + "/owned.ucf";
    VorT::WriteFile(owned, original);
    // Only root can hand a file to other ids. Anywhere else the chown is not attempted, and this
    // part runs no checks.
    if (getuid() == 0 && chown(owned.c_str(), 12345, 23456) == 0) {
        const VorT::Outcome run = RunVorpal({"edit", netlist, owned, "-e", command}, folder);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(stat(owned.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 12345u);
        EXPECT_EQ(status.st_gid, 23456u);
        EXPECT_EQ(ReadFile(owned), edited);
    }
}

TEST_F(VorpalMistakes, NoTemporaryFolderIsLeftBehind) {
    // The program's temporary files go to a folder of this test's own.
    const std::string scratch = folder + "/tmp";
    fs::create_directory(scratch);
    // Pointed at a folder inside the test folder, so leftover entries can be counted there.
    setenv("TMPDIR", scratch.c_str(), 1);
    auto scratchFolders = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(scratch))
            count += entry.path().filename().string().rfind("vorpal-edit-", 0) == 0 ? 1 : 0;
        return count;
    };
    const int before = scratchFolders();
    // A valid command, an out-of-range value and an unknown command, each run both dry and for
    // real, cover both successful and failing edits.
    for (const auto& command : {"voltage value=1.2", "voltage value=9", "nosuch x=1"}) {
        RunVorpal({"edit", netlist, ucf, "--dry-run", "--diff", "-e", command}, folder);
        RunVorpal({"edit", netlist, ucf, "-e", command}, folder);
    }
    EXPECT_EQ(scratchFolders(), before);
    // Only EXPECTs precede this line, so TMPDIR is cleared even when a check fails.
    unsetenv("TMPDIR");
}

} // namespace
