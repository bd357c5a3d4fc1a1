/*
 * Splits a line into words in one pass, tracking whether a quote is open and whether a word has
 * started.
 */
#include "Words.h"

namespace Vorpal {

bool SplitWords(const std::string& line, std::string_view quotes, std::vector<std::string>& words) {
    std::string current;
    char quote = 0;
    bool inWord = false;
    for (const char c : line) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                current += c;
        } else if (quotes.find(c) != std::string_view::npos) {
            // Opening a quote starts a word, so "" alone yields an empty word, and a"b c"d yields
            // ab cd.
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(current);
    return quote == 0;
}

} // namespace Vorpal
