// Runs the ucfcheck program as a user would and checks its exit codes, its output and the
// files it leaves behind.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using VorT::ReadFile;
using VorT::WriteFile;

fs::path RepoRoot() {
    return VorT::Repo();
}

// The shared folder as a path, so that the tests can join names to it with /.
struct TempDir {
    VorT::TempDir made;
    // path copies made.path, which works because made is declared first and so is built first.
    fs::path path = made.path;
};

struct Outcome {
    // Stays -1 when the child cannot be waited for or does not exit normally, for example when it
    // is killed by a signal.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs ucfcheck with args; its standard output and error land in files of the folder.
Outcome RunUcfCheck(const std::vector<std::string>& args, const fs::path& folder) {
    const std::string outPath = (folder / "stdout").string();
    const std::string errPath = (folder / "stderr").string();
    // argv points into args' strings, which outlive the call; execv takes char* but does not write
    // through the pointers.
    std::vector<char*> argv{const_cast<char*>(UCFCHECK_PATH)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // execv needs the argument array to end with a null pointer.
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The child truncates both files and puts them on descriptors 1 and 2; 126 marks a failed
        // redirect and 127 a failed execv, exit codes that no row expects.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    // Both files are read even after a failure, so a failing row can show what the program
    // printed.
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
}

std::vector<fs::path> Samples() {
    std::vector<fs::path> samples;
    // Collects every .ucf file at any depth under examples and tests/data/ucf, in whatever order
    // the directory iterator yields.
    for (const char* folder : {"examples", "tests/data/ucf"})
        for (const auto& entry : fs::recursive_directory_iterator(RepoRoot() / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".ucf")
                samples.push_back(entry.path());
    return samples;
}

TEST(UcfCheckTest, CheckPrintsEveryDiagnosticAndFailsOnlyOnErrors) {
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const std::string clean = (RepoRoot() / "tests/data/ucf/constructs.ucf").string();
    const std::string warned =
        (RepoRoot() / "tests/data/ucf/unknown-and-unterminated.ucf").string();
    const std::string unclosed = (temp.path / "unclosed.ucf").string();
    // The second line's quote at column 5 never closes, and is reported at 2:5.
    WriteFile(unclosed, "NET \"a\" LOC = P1;\nNET \"clk LOC = P80;\n");
    const std::string nul = (temp.path / "nul.ucf").string();
    WriteFile(nul, std::string("NET \"a\" LOC = P1;\n  \0;\n", 23));
    const std::string missing = (temp.path / "missing.ucf").string();
    const std::string unclosedLine = unclosed + ":2:5: error: a quote that never closes\n";
    const std::string missingLine =
        missing + ":0:0: error: cannot open the constraints file: No such file or directory\n";
    struct Row {
        std::vector<std::string> files;
        int exitCode;
        std::string err;
    };
    const Row rows[] = {
        {{clean}, 0, ""},
        {{warned},
         0,
         warned +
             ":1:1: warning: unknown statement 'FROBNICATE'; the statement is kept as "
             "written\n" +
             warned + ":3:19: warning: missing ';' at the end of the statement\n"},
        {{unclosed}, 1, unclosedLine},
        {{nul}, 1, nul + ":2:3: error: NUL byte in the file\n"},
        {{missing}, 1, missingLine},
        {{missing, clean, unclosed}, 1, missingLine + unclosedLine},
    };
    // check prints diagnostics only to standard error, as file:line:column: severity: text.
    // Warnings keep exit 0, and any error gives 1. A file that cannot be opened is reported at 0:0
    // with the system's message. With several files, each is checked in turn and its lines appear
    // in order, the clean file adding none.
    for (const Row& row : rows) {
        std::vector<std::string> args{"check"};
        args.insert(args.end(), row.files.begin(), row.files.end());
        const Outcome outcome = RunUcfCheck(args, temp.path);
        EXPECT_EQ(outcome.exitCode, row.exitCode) << row.files.front();
        EXPECT_EQ(outcome.err, row.err) << row.files.front();
        EXPECT_EQ(outcome.out, "") << row.files.front();
    }
}

TEST(UcfCheckTest, RoundtripWritesEverySampleBackByteForByte) {
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const auto samples = Samples();
    // At least four samples must be found, so a missing folder cannot pass with nothing compared.
    ASSERT_GE(samples.size(), 4u);
    for (const auto& sample : samples) {
        const fs::path out = temp.path / "out.ucf";
        const Outcome outcome =
            RunUcfCheck({"roundtrip", sample.string(), out.string()}, temp.path);
        EXPECT_EQ(outcome.exitCode, 0) << sample << ": " << outcome.err;
        EXPECT_EQ(ReadFile(out), ReadFile(sample)) << sample;
        // The output is removed after each sample, so the next run cannot pass on a stale file.
        fs::remove(out);
    }
}

TEST(UcfCheckTest, FailedRoundtripLeavesTheOutputAsItWas) {
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const std::string bad = (temp.path / "bad.ucf").string();
    WriteFile(bad, "NET \"clk LOC = P80;\n");
    const std::string good = (RepoRoot() / "examples/demo/demo.ucf").string();
    const std::string kept = "NET \"old\" LOC = P1;\n";
    struct Row {
        const char* what;
        std::string input;
        std::string output;
        const char* existing; // written to the output first; null: none
        const char* errorText;
    };
    const Row rows[] = {
        {"input with an error", bad, (temp.path / "a.ucf").string(), nullptr, "error:"},
        {"input with an error over a file", bad, (temp.path / "b.ucf").string(), kept.c_str(),
         "error:"},
        {"missing input", (temp.path / "none.ucf").string(), (temp.path / "c.ucf").string(),
         kept.c_str(), "cannot open"},
        {"output in a missing folder", good, (temp.path / "no/d.ucf").string(), nullptr,
         "cannot save"},
        {"output is a folder", good, temp.path.string(), nullptr, "cannot save"},
    };
    // A failed roundtrip exits 1 with the error on standard error. An existing output keeps its
    // content, and otherwise no file is created; when the output is a folder the existence check
    // is skipped, since the folder is there anyway.
    for (const Row& row : rows) {
        if (row.existing)
            WriteFile(row.output, row.existing);
        const Outcome outcome = RunUcfCheck({"roundtrip", row.input, row.output}, temp.path);
        EXPECT_EQ(outcome.exitCode, 1) << row.what;
        EXPECT_NE(outcome.err.find(row.errorText), std::string::npos)
            << row.what << ": " << outcome.err;
        if (row.existing) {
            EXPECT_EQ(ReadFile(row.output), row.existing) << row.what;
        } else if (!fs::is_directory(row.output)) {
            EXPECT_FALSE(fs::exists(row.output)) << row.what;
        }
    }
}

TEST(UcfCheckTest, CommandLineGivesHelpVersionAndUsageErrors) {
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const std::string sample = (RepoRoot() / "examples/demo/demo.ucf").string();
    struct Row {
        std::vector<std::string> args;
        int exitCode;
        const char* outText; // expected within standard output; empty: no output at all
    };
    const Row rows[] = {
        {{"--version"}, 0, "ucfcheck 0.1.0\n"},
        {{"--help"}, 0, "roundtrip"},
        {{"check", "--help"}, 0, "FILE"},
        {{"roundtrip", "--help"}, 0, "OUT"},
        {{}, 2, ""},
        {{"verify", sample}, 2, ""},
        {{"--frobnicate"}, 2, ""},
        {{"check"}, 2, ""},
        {{"check", "--frobnicate", sample}, 2, ""},
        {{"roundtrip", sample}, 2, ""},
        {{"roundtrip", sample, "a.ucf", "b.ucf"}, 2, ""},
    };
    // Help and version go to standard output with exit 0 and nothing on standard error. A missing
    // or unknown command, an unknown option, and a missing or extra file exit 2, with text only on
    // standard error.
    for (const Row& row : rows) {
        const std::string what = row.args.empty() ? "(none)" : row.args.front();
        const Outcome outcome = RunUcfCheck(row.args, temp.path);
        EXPECT_EQ(outcome.exitCode, row.exitCode) << what;
        if (row.exitCode == 0) {
            EXPECT_NE(outcome.out.find(row.outText), std::string::npos) << what;
            EXPECT_EQ(outcome.err, "") << what;
        } else {
            EXPECT_EQ(outcome.out, "") << what;
            EXPECT_NE(outcome.err, "") << what;
        }
    }
    // The version line is checked whole, not just as a substring.
    EXPECT_EQ(RunUcfCheck({"--version"}, temp.path).out, "ucfcheck 0.1.0\n");
}

} // namespace
