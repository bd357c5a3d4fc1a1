/*
 * Reads the member list of a group definition into kind and name pairs, and answers whether a name
 * is a predefined group and which noun describes a kind. Words splits the text, then each word is
 * skipped as a keyword, read as a typed pattern or kept as a group name. kKinds is the one table
 * behind both lookups.
 */
#include "TimeGroupMembers.h"
#include "KeywordText.h"

#include <cctype>

namespace NetFlat {

namespace {

struct GroupKind {
    const char* keyword;
    const char* noun;
};

// Both port groups of block memories count as predefined groups and share the noun of RAMS.
constexpr GroupKind kKinds[] = {
    {"FFS", "flip-flop"},      {"PADS", "pad"},       {"RAMS", "memory"},
    {"LATCHES", "latch"},      {"CPUS", "processor"}, {"HSIOS", "high-speed transceiver"},
    {"MULTS", "multiplier"},   {"DSPS", "DSP block"}, {"BRAMS_PORTA", "memory"},
    {"BRAMS_PORTB", "memory"},
};

std::string Unquote(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c != '"')
            out += c;
    return out;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits at blanks outside quotes and parentheses.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    int depth = 0;
    for (const char c : text) {
        // Parentheses count only outside quotes, and a stray ')' at depth zero leaves the depth at
        // zero, so blanks inside a typed pattern such as FFS("a b") stay in its word.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')' && depth > 0)
            --depth;
        if (!quoted && depth == 0 && IsBlank(c)) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
            continue;
        }
        word += c;
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

} // namespace

bool IsPredefinedGroup(const std::string& name) {
    const std::string upper = Upper(name);
    for (const GroupKind& kind : kKinds)
        if (upper == kind.keyword)
            return true;
    return false;
}

const char* GroupKindNoun(const std::string& kind) {
    const std::string upper = Upper(kind);
    for (const GroupKind& k : kKinds)
        if (upper == k.keyword)
            return k.noun;
    return "object";
}

std::vector<TimeGroupMember> ReadTimeGroupMembers(const std::string& members) {
    std::vector<TimeGroupMember> found;
    for (const std::string& word : Words(members)) {
        const std::string upper = Upper(word);
        if (upper == "EXCEPT" || upper == "RISING" || upper == "FALLING")
            continue;
        const auto open = word.find('(');
        if (open != std::string::npos && word.front() != '"') {
            const auto close = word.rfind(')');
            const std::string inner = word.substr(
                open + 1,
                (close == std::string::npos || close < open ? word.size() : close) - open - 1);
            found.push_back({Upper(word.substr(0, open)), Unquote(inner)});
            continue;
        }
        const std::string name = Unquote(word);
        // A bare predefined keyword such as FFS adds no member of its own and is dropped, as is a
        // word made only of quotes.
        if (!name.empty() && !IsPredefinedGroup(name))
            found.push_back({"", name});
    }
    return found;
}

} // namespace NetFlat
