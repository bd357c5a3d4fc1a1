// Lines typed at a terminal, with editing and a history kept between sessions.
#pragma once
#include <string>

namespace Vorpal {

class LineReader {
public:
    // The history lives in $HOME/.vorpal_history when HOME is set.
    explicit LineReader(std::string prompt);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False at the end of input (Ctrl-D). Ctrl-C drops the line being typed and prompts again.
    bool Next(std::string& line);
    // The answer to question, kept out of the history; false at the end of input.
    bool Ask(const std::string& question, std::string& answer);

private:
    bool Read(const std::string& prompt, std::string& line);

    std::string prompt_;
    std::string historyFile_;
};

} // namespace Vorpal
