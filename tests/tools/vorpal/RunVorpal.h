// Runs the built vorpal program as a user would, with its output streams kept apart.
#pragma once
#include "TestSupport.h"

#include <fcntl.h>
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

// args go to the program as they are, without a shell. folder receives the output files.
inline Outcome RunVorpal(const std::vector<std::string>& args, const std::string& folder,
                         const char* input = nullptr) {
    const std::string outPath = folder + "/.stdout", errPath = folder + "/.stderr";
    std::vector<char*> argv{const_cast<char*>(VORPAL_PATH)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input ? input : "/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Outcome run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

} // namespace VorT
