#include "CellKinds.h"

#include <cctype>

namespace NetFlat {

namespace {

bool Begins(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

struct Rule {
    const char* prefix; // a type beginning with this text
    BlockKind kind;
};

// Longer prefixes before shorter ones that they extend.
const Rule kRules[] = {
    {"$_DLATCH", BlockKind::Latch},
    {"$_SR_", BlockKind::Latch},
    {"$dlatch", BlockKind::Latch},
    {"$adlatch", BlockKind::Latch},
    {"$sr", BlockKind::Latch},
    {"$_DFF", BlockKind::FF},
    {"$_SDFF", BlockKind::FF},
    {"$_ALDFF", BlockKind::FF},
    {"$dff", BlockKind::FF},
    {"$adff", BlockKind::FF},
    {"$sdff", BlockKind::FF},
    {"$aldff", BlockKind::FF},
    {"$mem", BlockKind::RAM},
    {"$meminit", BlockKind::RAM},
    {"$mul", BlockKind::Mult},
    {"$macc", BlockKind::DSP},
    // Primitives of the open toolchains' device libraries.
    {"SB_DFF", BlockKind::FF},
    {"TRELLIS_FF", BlockKind::FF},
    {"DFF", BlockKind::FF},
    {"SB_RAM", BlockKind::RAM},
    {"DP16KD", BlockKind::RAM},
    {"PDPW16KD", BlockKind::RAM},
    {"TRELLIS_DPR16X4", BlockKind::RAM},
    {"SB_MAC16", BlockKind::DSP},
    {"MULT18X18", BlockKind::Mult},
    {"ALU54", BlockKind::DSP},
    {"SB_IO", BlockKind::Pad},
    {"TRELLIS_IO", BlockKind::Pad},
    {"SB_LUT", BlockKind::Logic},
    {"LUT", BlockKind::Logic},
    {"SB_CARRY", BlockKind::Logic},
    {"CCU2", BlockKind::Logic},
};

bool SameNoCase(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
}

bool BeginsNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (!SameNoCase(text[i], prefix[i]))
            return false;
    return true;
}

bool EndsNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           BeginsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace

BlockKind CellKindOf(std::string_view type) {
    for (const Rule& rule : kRules)
        if (Begins(type, rule.prefix))
            return rule.kind;
    return Begins(type, "$") ? BlockKind::Logic : BlockKind::Other;
}

const char* KindName(BlockKind kind) {
    static const char* const names[] = {"LOGIC", "FF",  "LATCH", "RAM",  "PAD",
                                        "MULT",  "DSP", "MACRO", "OTHER"};
    return names[static_cast<int>(kind)];
}

bool IsClockPin(BlockKind kind, std::string_view pin) {
    if (kind != BlockKind::FF && kind != BlockKind::RAM)
        return false;
    return pin == "C" || BeginsNoCase(pin, "CLK") || EndsNoCase(pin, "CLK");
}

} // namespace NetFlat
