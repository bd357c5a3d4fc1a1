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

    // False at the end of input (Ctrl-D).
    bool Next(std::string& line);

private:
    std::string prompt_;
    std::string historyFile_;
};

} // namespace Vorpal
