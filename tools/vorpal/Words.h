// Words of the host's command lines and messages: a line split into words, a list written out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vorpal {

// The words of a line, split at blanks and tabs; a quote, one of quotes, keeps blanks together
// up to the same quote and is dropped. False when a quote never closes; words then holds
// what was read.
bool SplitWords(const std::string& line, std::string_view quotes, std::vector<std::string>& words);

// The words with ", " between them, as a message lists them.
template <class Words> std::string Joined(const Words& words) {
    std::string out;
    for (const auto& word : words)
        out += (out.empty() ? "" : ", ") + word;
    return out;
}

} // namespace Vorpal
