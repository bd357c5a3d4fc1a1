#include "NetlistNames.h"
#include "Port/NamePattern.h"

#include <algorithm>
#include <cctype>

namespace NetFlat {

namespace {

const char* Keyword(CheckedDesign::Object kind) {
    switch (kind) {
    case CheckedDesign::Object::Net:
        return "NET";
    case CheckedDesign::Object::Pin:
        return "PIN";
    default:
        return "INST";
    }
}

// The block kind of a group kind; false for kinds the netlist does not tell apart.
bool BlockKindOf(const std::string& groupKind, BlockKind& kind) {
    std::string upper = groupKind;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::pair<const char*, BlockKind> kinds[] = {
        {"FFS", BlockKind::FF},          {"LATCHES", BlockKind::Latch},  {"RAMS", BlockKind::RAM},
        {"PADS", BlockKind::Pad},        {"MULTS", BlockKind::Mult},     {"DSPS", BlockKind::DSP},
        {"BRAMS_PORTA", BlockKind::RAM}, {"BRAMS_PORTB", BlockKind::RAM}};
    for (const auto& entry : kinds)
        if (upper == entry.first) {
            kind = entry.second;
            return true;
        }
    return false;
}

// The text before a pattern's first wildcard, with "<" for "[" so it meets both spellings.
std::string FixedStart(const std::string& pattern) {
    return pattern.substr(0, pattern.find_first_of("*?[]<>"));
}

} // namespace

NetlistNames::NetlistNames(const Design& design, NameCheck check)
    : design_(design), check_(std::move(check)) {
    nets_.AddNames(design_.NetCount(), [this](uint32_t i) { return design_.NetName(i); });
    blocks_.AddNames(design_.BlockCount(), [this](uint32_t i) { return design_.BlockName(i); });
}

bool NetlistNames::Matches(Object kind, const std::string& pattern) const {
    return MatchesKeyword(Keyword(kind), pattern);
}

bool NetlistNames::MatchesKeyword(const std::string& keyword, const std::string& pattern) const {
    if (pattern.find_first_of("*?") == std::string::npos)
        return check_(keyword, pattern);
    const std::string key = keyword + ' ' + pattern;
    const auto known = patterns_.find(key);
    if (known != patterns_.end())
        return known->second;
    return patterns_[key] = check_(keyword, pattern);
}

const std::vector<uint32_t>& NetlistNames::SortedBlocks() const {
    if (sortedBlocks_.size() != design_.BlockCount()) {
        sortedBlocks_.resize(design_.BlockCount());
        for (uint32_t i = 0; i < design_.BlockCount(); ++i)
            sortedBlocks_[i] = i;
        std::sort(sortedBlocks_.begin(), sortedBlocks_.end(), [this](uint32_t a, uint32_t b) {
            return design_.BlockName(a) < design_.BlockName(b);
        });
    }
    return sortedBlocks_;
}

bool NetlistNames::MatchesOfKind(const std::string& groupKind, const std::string& pattern) const {
    BlockKind kind = BlockKind::Other;
    if (!BlockKindOf(groupKind, kind))
        return true; // a kind the netlist cannot tell: never reported
    const std::string key = groupKind + '(' + pattern;
    const auto known = patterns_.find(key);
    if (known != patterns_.end())
        return known->second;
    // Only the blocks whose names begin with the pattern's fixed start can match it: those
    // under the instance it names, when there is one, or else (a flattened design's names
    // hold "/" of their own) a range of all the names in order.
    const std::string start = FixedStart(pattern);
    const auto slash = start.rfind('/');
    bool found = false;
    const auto scope = slash == std::string::npos || slash == 0
                           ? std::nullopt
                           : design_.FindBlock(std::string_view(start).substr(0, slash));
    if (scope) {
        std::vector<uint32_t> pending{*scope};
        while (!pending.empty() && !found) {
            const uint32_t block = pending.back();
            pending.pop_back();
            found = design_.GetBlockKind(block) == kind &&
                    Port::MatchBitPattern(pattern, design_.BlockName(block));
            const auto [first, end] = design_.BlockChildren(block);
            pending.insert(pending.end(), first, end);
        }
    }
    const auto& sorted = found ? sortedBlocks_ : SortedBlocks();
    auto it = std::lower_bound(
        sorted.begin(), sorted.end(), start,
        [this](uint32_t b, const std::string& s) { return design_.BlockName(b) < s; });
    for (; it != sorted.end() && !found; ++it) {
        const std::string_view name = design_.BlockName(*it);
        if (name.substr(0, start.size()) != start)
            break;
        found = design_.GetBlockKind(*it) == kind && Port::MatchBitPattern(pattern, name);
    }
    // Registers are known by the nets they drive as much as by their own names ("in_*" for
    // the flip-flops of in_a and in_b), and the netlist keeps no pins to tell which nets those
    // are: a net of that name counts.
    found = found || Matches(Object::Net, pattern);
    return patterns_[key] = found;
}

std::vector<std::string> NetlistNames::Suggest(Object kind, const std::string& name) const {
    // A pattern whose instance is misspelt ("u_cor/*"): the instances close to it, with the
    // rest of the pattern.
    const auto wildcard = name.find_first_of("*?");
    if (wildcard != std::string::npos) {
        const auto slash = name.rfind('/', wildcard);
        if (slash == std::string::npos || slash == 0 || design_.FindBlock(name.substr(0, slash)))
            return {};
        std::vector<std::string> patterns;
        for (std::string& scope : blocks_.Suggest(name.substr(0, slash)))
            patterns.push_back(scope + name.substr(slash));
        return patterns;
    }
    if (kind == Object::Net)
        return nets_.Suggest(name);
    if (kind == Object::Block)
        return blocks_.Suggest(name);
    // A pin: the instance is what is misspelt, or the pin of a right one.
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return blocks_.Suggest(name);
    std::vector<std::string> pins;
    for (std::string& block : blocks_.Suggest(name.substr(0, dot)))
        pins.push_back(block + name.substr(dot));
    return pins;
}

std::vector<std::string> NetlistNames::PortNets() const {
    std::vector<std::string> nets;
    for (uint32_t i = 0; i < design_.NetCount(); ++i)
        if (design_.NetIsPad(i))
            nets.emplace_back(design_.NetName(i));
    return nets;
}

std::vector<std::string> NetlistNames::ClockNets() const {
    std::vector<std::string> nets;
    for (uint32_t i = 0; i < design_.NetCount(); ++i)
        if (design_.NetIsClock(i))
            nets.emplace_back(design_.NetName(i));
    return nets;
}

} // namespace NetFlat
