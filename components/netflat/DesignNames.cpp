/*
 * Matches constraint names against a design's nets and blocks, and finds likely intended names for
 * names that match nothing. Folding lowercases ASCII letters and passes every other character
 * through Port::AngledBit, so names that differ only in those ways compare equal. For each kind of
 * object, a NameTable keeps sorted hashes of whole folded names and of folded last path steps.
 * Suggest first looks for an equal folded whole name, then for a longer name ending in "/" plus
 * the folded name. DesignNames builds both tables once, on the first suggestion, and pattern
 * matching never uses them.
 */
#include "DesignNames.h"
#include "Port/NamePattern.h"

#include <algorithm>
#include <functional>

namespace NetFlat {

namespace {

char Folded(char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return Port::AngledBit(c);
}

std::string Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = Folded(c);
    return folded;
}

// 64-bit FNV-1a over the folded bytes, so names that fold alike hash alike. Callers still compare
// folded text to rule out collisions.
uint64_t HashFolded(std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(Folded(c))) * 0x100000001B3ull;
    return hash;
}

std::string_view Leaf(std::string_view name) {
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Hashes of folded names with the id of the name, sorted for searching: 12 bytes a name.
struct HashedIds {
    struct Entry {
        uint64_t hash;
        uint32_t id;
        bool operator<(const Entry& other) const {
            return hash != other.hash ? hash < other.hash : id < other.id;
        }
    };
    std::vector<Entry> entries;

    template <class F> void ForEach(uint64_t hash, F f) const {
        // Ids are unsigned, so {hash, 0} sorts at or before every entry with that hash, and the
        // loop visits each of them in id order.
        auto at = std::lower_bound(entries.begin(), entries.end(), Entry{hash, 0});
        for (; at != entries.end() && at->hash == hash; ++at)
            f(at->id);
    }
};

// The names of one kind of object: whole names and their last path step, both folded.
struct NameTable {
    std::function<std::string_view(uint32_t)> nameOf;
    HashedIds whole;
    HashedIds leaves;

    void Build(uint32_t count) {
        whole.entries.reserve(count);
        leaves.entries.reserve(count);
        for (uint32_t id = 0; id < count; ++id) {
            const std::string_view name = nameOf(id);
            whole.entries.push_back({HashFolded(name), id});
            leaves.entries.push_back({HashFolded(Leaf(name)), id});
        }
        std::sort(whole.entries.begin(), whole.entries.end());
        std::sort(leaves.entries.begin(), leaves.entries.end());
    }

    std::string Suggest(std::string_view name) const {
        if (name.empty() || Port::HasWildcard(name))
            return {};
        const std::string folded = Fold(name);
        std::string_view best;
        // The name itself is skipped, and the first folded-equal candidate in id order wins;
        // comparing folded text discards hash collisions.
        whole.ForEach(HashFolded(name), [&](uint32_t id) {
            const std::string_view candidate = nameOf(id);
            if (best.empty() && candidate != name && Fold(candidate) == folded)
                best = candidate;
        });
        if (!best.empty())
            return std::string(best);
        // The fallback looks for the name under a prefix: the candidate must be strictly longer
        // and end with "/" plus the folded name. The shortest candidate wins, and ties go to plain
        // string order. For example, "acc<7>" finds "u_core/acc<7>".
        const std::string suffix = "/" + folded;
        leaves.ForEach(HashFolded(Leaf(name)), [&](uint32_t id) {
            const std::string_view candidate = nameOf(id);
            if (candidate.size() <= suffix.size())
                return;
            const std::string foldedCandidate = Fold(candidate);
            if (foldedCandidate.compare(foldedCandidate.size() - suffix.size(), suffix.size(),
                                        suffix) != 0)
                return;
            if (best.empty() || candidate.size() < best.size() ||
                (candidate.size() == best.size() && candidate < best))
                best = candidate;
        });
        return std::string(best);
    }
};

} // namespace

// The net's own name is tried first, then each alias in its [first, end) range.
bool NetNameMatches(const Design& design, uint32_t net, std::string_view pattern) {
    if (Port::MatchBitPattern(pattern, design.NetName(net)))
        return true;
    const auto [first, end] = design.NetAliases(net);
    for (uint32_t alias = first; alias < end; ++alias)
        if (Port::MatchBitPattern(pattern, design.NetAliasName(alias)))
            return true;
    return false;
}

struct DesignNames::Index {
    NameTable nets; // ids below NetCount are nets, the others aliases
    NameTable blocks;
};

DesignNames::DesignNames(const Design& design) : design_(design) {}

DesignNames::~DesignNames() = default;

// A linear scan over every net and alias, which never builds the suggestion index.
bool DesignNames::SomeNetMatches(std::string_view pattern) const {
    for (uint32_t net = 0; net < design_.NetCount(); ++net)
        if (Port::MatchBitPattern(pattern, design_.NetName(net)))
            return true;
    for (uint32_t alias = 0; alias < design_.NetAliasCount(); ++alias)
        if (Port::MatchBitPattern(pattern, design_.NetAliasName(alias)))
            return true;
    return false;
}

const DesignNames::Index& DesignNames::Built() const {
    // call_once makes concurrent first calls build the index once, with every caller seeing the
    // finished index_. The lambdas keep a reference to the design, which must outlive this object.
    std::call_once(built_, [this] {
        auto index = std::make_unique<Index>();
        const Design& d = design_;
        index->nets.nameOf = [&d](uint32_t id) {
            return id < d.NetCount() ? d.NetName(id) : d.NetAliasName(id - d.NetCount());
        };
        // Net table ids run over nets first, then aliases shifted by NetCount, matching the nameOf
        // lambda above.
        index->nets.Build(d.NetCount() + d.NetAliasCount());
        index->blocks.nameOf = [&d](uint32_t id) { return d.BlockName(id); };
        index->blocks.Build(d.BlockCount());
        index_ = std::move(index);
    });
    return *index_;
}

std::string DesignNames::SuggestNet(std::string_view name) const {
    // A name that already names a net gets no suggestion and does not trigger building the index.
    return design_.FindNet(name) ? std::string() : Built().nets.Suggest(name);
}

std::string DesignNames::SuggestBlock(std::string_view name) const {
    return design_.FindBlock(name) ? std::string() : Built().blocks.Suggest(name);
}

} // namespace NetFlat
