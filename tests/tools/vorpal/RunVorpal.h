// Runs the built vorpal program as a user would, with its output streams kept apart.
#pragma once
#include "TestSupport.h"

#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace VorT {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Where the program's standard output goes besides the file the outcome is read from.
enum class Output { Captured, FullDisk, ClosedPipe };

inline int ExitCode(pid_t child) {
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        return WEXITSTATUS(status);
    return -1;
}

// args go to program as they are, without a shell. folder receives the output files.
inline Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& folder, const char* input = nullptr,
                          Output output = Output::Captured) {
    const std::string outPath = folder + "/.stdout", errPath = folder + "/.stderr";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int closed[2] = {-1, -1};
    if (output == Output::ClosedPipe && pipe(closed) == 0)
        close(closed[0]); // nobody reads what the program writes
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input ? input : "/dev/null", O_RDONLY);
        const int out = output == Output::ClosedPipe ? closed[1]
                        : output == Output::FullDisk
                            ? open("/dev/full", O_WRONLY)
                            : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (closed[1] >= 0)
        close(closed[1]);
    Outcome run;
    run.exitCode = ExitCode(child);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

inline Outcome RunVorpal(const std::vector<std::string>& args, const std::string& folder,
                         const char* input = nullptr, Output output = Output::Captured) {
    return RunProgram(VORPAL_PATH, args, folder, input, output);
}

// Splits a command line at blanks; 'single quotes' keep blanks and are dropped, as in a shell.
inline std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    bool quoted = false, inWord = false;
    for (char c : line) {
        if (c == ' ' && !quoted) {
            inWord = false;
            continue;
        }
        if (!inWord)
            words.emplace_back();
        inWord = true;
        if (c == '\'')
            quoted = !quoted;
        else
            words.back() += c;
    }
    return words;
}

inline Outcome RunVorpalLine(const std::string& line, const std::string& folder) {
    return RunVorpal(Words(line), folder);
}

// Runs the program at a terminal with HOME at home, typing the keys one at a time and
// returning all the terminal showed.
inline Outcome RunVorpalAtTerminal(const std::vector<std::string>& args, const std::string& keys,
                                   const std::string& home) {
    std::vector<char*> argv{const_cast<char*>(VORPAL_PATH)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        setenv("HOME", home.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Outcome run;
    if (child < 0)
        return run;
    usleep(200000); // the first prompt
    for (char c : keys) {
        if (write(terminal, &c, 1) != 1)
            break;
        // A line, a Ctrl-C or a Ctrl-D: let the program answer before the next key.
        usleep(c == '\n' || c == '\x03' || c == '\x04' ? 200000 : 1000);
    }
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, size_t(n));
    run.exitCode = ExitCode(child);
    close(terminal);
    return run;
}

} // namespace VorT
