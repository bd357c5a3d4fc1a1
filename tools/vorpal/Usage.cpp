/*
 * Builds the text of a usage error from the raw arguments and the parser's exception. It finds the
 * first word that is not an option and checks it against the registered subcommand names. It then
 * either names what was unknown or adds a pointer to that subcommand's help.
 */
#include "Usage.h"
#include "Words.h"

#include <CLI/CLI.hpp>

#include <sstream>
#include <vector>

namespace Vorpal {

namespace {

std::vector<std::string> SubcommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(sub->get_name());
    return names;
}

// The words the parser did not expect, from its message "...: A B".
std::vector<std::string> UnexpectedWords(const std::string& what) {
    std::vector<std::string> words;
    const auto colon = what.find(": ");
    // With no ": " in the message the stream is empty and no words come back.
    std::istringstream in(colon == std::string::npos ? std::string() : what.substr(colon + 2));
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

std::string UsageHint(const std::string& subcommand, const std::string& text) {
    return subcommand + ": " + text + "; see vorpal " + subcommand + " --help";
}

std::string UsageMessage(const CLI::App& app, int argc, char** argv, const CLI::ParseError& error) {
    const auto names = SubcommandNames(app);
    std::string subcommand;
    // Only the first non-option word is checked; the loop stops once a subcommand has been found.
    for (int i = 1; i < argc && subcommand.empty(); ++i) {
        const std::string word = argv[i];
        if (word.empty() || word[0] == '-')
            continue;
        bool known = false;
        for (const auto& name : names)
            known = known || name == word;
        if (!known)
            return "unknown subcommand '" + word + "'; the subcommands are " + Joined(names);
        subcommand = word;
    }
    // With no subcommand on the line, any argument with a leading dash is blamed first; otherwise
    // the message says a subcommand is missing.
    if (subcommand.empty()) {
        for (int i = 1; i < argc; ++i)
            if (argv[i][0] == '-')
                return "unknown option '" + std::string(argv[i]) + "'; see vorpal --help";
        return "a subcommand is needed; the subcommands are " + Joined(names);
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const auto words = UnexpectedWords(error.what());
        // A word of one character, such as a lone "-", counts as an argument rather than an
        // option.
        if (!words.empty() && words[0].size() > 1 && words[0][0] == '-')
            return UsageHint(subcommand, "unknown option '" + words[0] + "'");
        if (!words.empty())
            return UsageHint(subcommand, "unexpected argument '" + words[0] + "'");
    }
    return UsageHint(subcommand, error.what());
}

} // namespace Vorpal
