#include "LineReader.h"

#include <editline/readline.h>

#include <cstdlib>

namespace Vorpal {

LineReader::LineReader(std::string prompt) : prompt_(std::move(prompt)) {
    using_history();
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

bool LineReader::Next(std::string& line) {
    char* typed = readline(prompt_.c_str());
    if (!typed)
        return false;
    line = typed;
    std::free(typed);
    if (line.find_first_not_of(" \t") != std::string::npos)
        add_history(line.c_str());
    return true;
}

} // namespace Vorpal
