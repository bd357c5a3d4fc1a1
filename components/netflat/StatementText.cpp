/*
 * Builds the pieces of canonical statement text: quoted names, numbers with their units, group
 * keywords for path ends and object kinds, THRU lists split into items, and INIT keys. Each
 * function stands alone and keeps no state.
 */
#include "StatementText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace NetFlat {

bool StatementText::Quote(const std::string& name, std::string& out) {
    // Nothing here escapes a quote inside the quotes, so a name holding one cannot be written at
    // all.
    if (name.empty() || name.find('"') != std::string::npos)
        return false;
    out = "\"" + name + "\"";
    return true;
}

// The shortest text that reads back as the same number, in plain notation where that is
// shorter: 100, not 1e+02.
std::string StatementText::Number(double number) {
    char buffer[64];
    // std::to_chars with no format gives the shortest text that reads back as the same double,
    // which fits well within 64 bytes.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return std::string(buffer, end);
}

std::string StatementText::Value(const Cs_UnitValue& value) {
    const std::string number = Number(value.GetValue());
    if (value.GetUnit() == Cs_UnitValue::PERCENT)
        return number + "%";
    if (value.GetUnit() == Cs_UnitValue::NONE)
        return number;
    return number + " " + Cs_UnitValue::UnitWord(value.GetUnit());
}

std::string StatementText::PathEnd(const std::string& kindOrGroup) {
    static const char* const kinds[][2] = {
        {"FF", "FFS"},        {"RAM", "RAMS"}, {"PAD", "PADS"},
        {"LATCH", "LATCHES"}, {"CPU", "CPUS"}, {"HSIO", "HSIOS"},
        {"MULT", "MULTS"},    {"DSP", "DSPS"}, {"PPS", "PPS"},
    };
    // A kind keyword maps to its plural keyword; the match is exact and case-sensitive, so "ff" is
    // not a kind and comes back quoted.
    for (const auto& kind : kinds)
        if (kindOrGroup == kind[0])
            return kind[1];
    std::string quoted;
    return Quote(kindOrGroup, quoted) ? quoted : std::string();
}

const char* StatementText::ObjectKindWord(int code) {
    switch (code) {
    case 3:
        return "FFS";
    case 4:
        return "LATCHES";
    case 5:
        return "RAMS";
    case 12:
        return "DSPS";
    case 13:
        return "MULTS";
    case 14:
        return "HSIOS";
    case 15:
        return "CPUS";
    default:
        return "PADS";
    }
}

std::vector<std::string> StatementText::SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::string current;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        // Quotes are dropped and only flip this flag, so blanks and commas inside them stay in the
        // item: "a b", c gives a b and c. Runs of separators add no empty items, and an unclosed
        // quote keeps the rest of the text as one item.
        const bool separator =
            !quoted && (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';');
        if (!separator) {
            current += c;
            continue;
        }
        if (!current.empty())
            items.push_back(current);
        current.clear();
    }
    if (!current.empty())
        items.push_back(current);
    return items;
}

std::string StatementText::InitKey(bool parity, const std::string& address) {
    std::string key = parity ? "INITP" : "INIT";
    if (address.empty())
        return key;
    std::string digits;
    for (char c : address)
        digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Letters are raised and a single character gets a leading zero, so "a" gives INIT_0A; longer
    // addresses are kept as written.
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return key + "_" + digits;
}

} // namespace NetFlat
