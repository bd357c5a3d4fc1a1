// Design arguments: without quotes the parts are the fields between "|"; and any three
// parts, each quoted the way a front end quotes them, split back into those parts.
#include "FuzzChecks.h"

#include "manager/DesignArgument.h"

#include <array>

namespace VorF {
namespace {

using Parts = std::array<std::string, 3>;
using VorC::Engine::DesignArgument;

Parts PartsOf(const DesignArgument& argument) {
    return {argument.fileName.str(), argument.second.str(), argument.projectFile.str()};
}

// Up to three fields of text between separator; later ones are dropped.
Parts Fields(std::string_view text, char separator) {
    Parts parts;
    std::size_t start = 0;
    for (std::string& part : parts) {
        if (start > text.size())
            break;
        const std::size_t end = std::min(text.find(separator, start), text.size());
        part = std::string(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Quotes a part that holds a separator or a quote; false when no quote can protect it.
bool Quoted(const std::string& part, std::string& quoted) {
    const bool hasDouble = part.find('"') != std::string::npos;
    const bool hasSingle = part.find('\'') != std::string::npos;
    if (hasDouble && hasSingle)
        return false;
    if (part.find_first_of("|\"'") == std::string::npos) {
        quoted = part;
        return true;
    }
    const char quote = hasDouble ? '\'' : '"';
    quoted = quote + part + quote;
    return true;
}

std::string Show(const Parts& parts) {
    return "[" + parts[0] + "] [" + parts[1] + "] [" + parts[2] + "]";
}

std::string CheckUnquoted(std::string_view input) {
    const Parts actual = PartsOf(DesignArgument::Split(Port::StringBase<char>(std::string(input))));
    if (input.find_first_of("\"'") == std::string_view::npos) {
        const Parts expected = Fields(input, '|');
        if (actual != expected)
            return "splits into " + Show(actual) + " instead of " + Show(expected);
        return {};
    }
    if (actual[0].size() + actual[1].size() + actual[2].size() > input.size())
        return "the parts are longer than the argument: " + Show(actual);
    return {};
}

std::string CheckQuotedRoundTrip(std::string_view input) {
    const Parts parts = Fields(input, '\n');
    std::string argument;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string quoted;
        if (!Quoted(parts[i], quoted))
            return {};
        argument += (i ? "|" : "") + quoted;
    }
    const Parts actual = PartsOf(DesignArgument::Split(Port::StringBase<char>(argument)));
    if (actual != parts)
        return "\"" + argument + "\" splits into " + Show(actual) + " instead of " + Show(parts);
    return {};
}

} // namespace

std::string CheckDesignArgument(std::string_view input) {
    if (std::string broken = CheckUnquoted(input); !broken.empty())
        return broken;
    return CheckQuotedRoundTrip(input);
}

} // namespace VorF
