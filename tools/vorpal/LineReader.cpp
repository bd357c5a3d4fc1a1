/*
 * Wraps editline's readline with a history file and Ctrl-C handling. The constructor loads the
 * history and the destructor writes it back. Next reads with the session prompt and records
 * non-blank lines, while Ask reads with another prompt and records nothing. Each read installs its
 * own SIGINT handler only while readline runs and then restores the previous one.
 */
#include "LineReader.h"

#include <editline/readline.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace Vorpal {

namespace {

// Set by the handler and cleared before each read; volatile sig_atomic_t is the type that a signal
// handler may write.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

// While a line is read, Ctrl-C interrupts the read instead of ending the program; a command
// that runs afterwards can still be stopped with it.
class InterruptCatcher {
public:
    InterruptCatcher() {
        struct sigaction catcher {};
        catcher.sa_handler = OnInterrupt;
        sigemptyset(&catcher.sa_mask);
        catcher.sa_flags = 0; // no restart: the read returns and the line is dropped
        // The old action is saved so the destructor can put it back.
        sigaction(SIGINT, &catcher, &previous_);
    }
    ~InterruptCatcher() { sigaction(SIGINT, &previous_, nullptr); }
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

private:
    struct sigaction previous_ {};
};

} // namespace

LineReader::LineReader(std::string prompt) : prompt_(std::move(prompt)) {
    using_history();
    // With HOME unset or empty, the history lasts only for the session. A failed read_history,
    // such as when no file exists yet, is not reported.
    if (const char* home = std::getenv("HOME"); home && *home) {
        historyFile_ = std::string(home) + "/.vorpal_history";
        read_history(historyFile_.c_str());
    }
}

LineReader::~LineReader() {
    if (!historyFile_.empty())
        write_history(historyFile_.c_str());
    clear_history();
}

bool LineReader::Read(const std::string& prompt, std::string& line) {
    for (;;) {
        interrupted = 0;
        char* typed = nullptr;
        {
            InterruptCatcher catcher;
            typed = readline(prompt.c_str());
        }
        if (typed) {
            line = typed;
            // readline returns a buffer from malloc, so it is released with free.
            std::free(typed);
            return true;
        }
        // Null without an interrupt means end of input. Null after Ctrl-C prints a newline and
        // prompts again.
        if (!interrupted)
            return false;
        std::printf("\n");
        std::fflush(stdout);
    }
}

bool LineReader::Next(std::string& line) {
    if (!Read(prompt_, line))
        return false;
    // Blank or whitespace-only lines are not recorded.
    if (line.find_first_not_of(" \t") != std::string::npos)
        add_history(line.c_str());
    return true;
}

bool LineReader::Ask(const std::string& question, std::string& answer) {
    return Read(question, answer);
}

} // namespace Vorpal
