/*
 * Answers did-you-mean questions from loose forms of every name, indexed three ways on the first
 * Suggest call: the whole name, the text after each "/", and each distinct hierarchy level with
 * its one-letter deletions. Suggest tries exact loose matches, then suffix matches, then the name
 * with leading levels stripped, and only when all find nothing replaces one level with a stored
 * level within two edits and looks the rebuilt name up again. Each hit carries a rank, lower for
 * closer kinds, and only names of the lowest rank found are returned. Keys are hashes, so every
 * hit is compared against the loose text before it counts.
 */
#include "NameSuggester.h"

#include "Port/NamePattern.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace NetFlat {

namespace {

// Questions stop after this many candidates of one kind, and edits are tried on this many
// hierarchy levels at most, so that a common name never costs a pass over all the names.
constexpr std::size_t kCandidatesPerLookup = 16;
// With eight, a name of ten levels has only its last eight levels edited.
constexpr std::size_t kEditedSegments = 8;
// Collecting close levels for one level stops at 32 distinct ones, whichever key they came from.
constexpr std::size_t kEditsPerSegment = 32;

// Folds each byte in by xor and multiply, then mixes the high bits down, since KeyIndex picks a
// bucket from the low bits alone (key & mask_).
uint64_t Hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 32);
}

// Every bracket kind counts as bit notation, so "d(3)" and "d{3}" loosen like "d[3]".
bool IsBitBracket(char c) {
    return c == '[' || c == ']' || c == '<' || c == '>' || c == '(' || c == ')' || c == '{' ||
           c == '}';
}

// Cuts at every "/" and keeps empty parts: "a//b" gives "a", "", "b", and an empty text gives one
// empty part, so joining with "/" restores the text.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        parts.push_back(
            text.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

} // namespace

void NameSuggester::Loose(std::string_view name, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (IsBitBracket(c))
            continue;
        // Only an underscore followed by a digit is dropped: "data_3" gives "data3", but "r_state"
        // keeps its "_".
        if (c == '_' && i + 1 < name.size() && name[i + 1] >= '0' && name[i + 1] <= '9')
            continue;
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

// Restricted transposition distance: "stat" to "state" is 1 (one insert) and "rsatte" to "rstate"
// is 1 (one swap).
int NameSuggester::Distance(std::string_view a, std::string_view b, int bound) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    // Lengths differing by more than bound already need more than bound inserts, so the table is
    // skipped.
    if (std::abs(n - m) > bound)
        return bound + 1;
    // Three rows of the table: two back for transpositions.
    std::vector<int> before(std::size_t(m) + 1), previous(std::size_t(m) + 1),
        current(std::size_t(m) + 1);
    for (int j = 0; j <= m; ++j)
        previous[std::size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        current[0] = i;
        int best = i;
        for (int j = 1; j <= m; ++j) {
            const auto J = std::size_t(j);
            const int cost = a[std::size_t(i - 1)] == b[J - 1] ? 0 : 1;
            int d = std::min({previous[J] + 1, current[J - 1] + 1, previous[J - 1] + cost});
            if (i > 1 && j > 1 && a[std::size_t(i - 1)] == b[J - 2] &&
                a[std::size_t(i - 2)] == b[J - 1])
                d = std::min(d, before[J - 2] + 1);
            current[J] = d;
            best = std::min(best, d);
        }
        // No later row can go below this row's minimum, so once a whole row is past bound the
        // answer can only be bound + 1.
        if (best > bound)
            return bound + 1;
        // Rotates the rows: the next current reuses the oldest row's storage, overwritten cell by
        // cell before it is read.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    // The last cell can be past bound while its row's minimum is not, so it is clamped.
    return std::min(previous[std::size_t(m)], bound + 1);
}

void NameSuggester::AddNames(uint32_t count, NameAt nameAt) {
    // Each source takes the next run of ids: sources of 3 and 5 names get ids 0-2 and 3-7.
    sources_.push_back({Count(), count, std::move(nameAt)});
}

uint32_t NameSuggester::Count() const {
    return sources_.empty() ? 0 : sources_.back().first + sources_.back().count;
}

std::string_view NameSuggester::NameOf(uint32_t id) const {
    // Linear in the number of sources; an id past every source gives an empty name.
    for (const Source& source : sources_)
        if (id < source.first + source.count)
            return source.nameAt(id - source.first);
    return {};
}

void NameSuggester::KeyIndex::Finish() {
    // Buckets are the smallest power of two not below the entry count, at least one: 5 entries
    // give 8 buckets and mask 7.
    std::size_t buckets = 1;
    while (buckets < entries_.size())
        buckets *= 2;
    mask_ = buckets - 1;
    // starts_[b] to starts_[b + 1] becomes bucket b's range: counts go one slot up, then prefix
    // sums turn them into offsets.
    starts_.assign(buckets + 1, 0);
    for (const Keyed& e : entries_)
        ++starts_[(e.key & mask_) + 1];
    for (std::size_t b = 0; b < buckets; ++b)
        starts_[b + 1] += starts_[b];
    std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
    std::vector<Keyed> placed(entries_.size());
    // Entries are placed in input order, so ids of one key keep their order within a bucket.
    for (const Keyed& e : entries_)
        placed[next[e.key & mask_]++] = e;
    entries_ = std::move(placed);
}

void NameSuggester::Build() const {
    built_ = true;
    const uint32_t count = Count();
    // A level whose hash was already seen is not stored again.
    std::unordered_map<uint64_t, uint32_t> seen;
    std::string loose;
    for (uint32_t id = 0; id < count; ++id) {
        Loose(NameOf(id), loose);
        const std::string_view all(loose);
        full_.Add(Hash(all), id);
        std::size_t start = 0;
        for (;;) {
            const std::size_t slash = all.find('/', start);
            // When no "/" is left, slash - start wraps to a huge count and substr keeps the rest.
            const std::string_view segment = all.substr(start, slash - start);
            if (!segment.empty() &&
                seen.emplace(Hash(segment), uint32_t(segments_.size())).second) {
                segments_.emplace_back(uint32_t(segmentText_.size()), uint32_t(segment.size()));
                segmentText_.append(segment);
            }
            if (slash == std::string_view::npos)
                break;
            // Each text after a "/" is a suffix: "u_core/u_alu/r_q" adds "u_alu/r_q" and "r_q".
            suffixes_.Add(Hash(all.substr(slash + 1)), id);
            start = slash + 1;
        }
    }
    full_.Finish();
    suffixes_.Finish();
    // Deletion keys need the full set of distinct levels, so they are made last.
    IndexDeletions();
}

void NameSuggester::IndexDeletions() const {
    std::string deleted;
    for (uint32_t s = 0; s < segments_.size(); ++s) {
        const std::string_view text =
            std::string_view(segmentText_).substr(segments_[s].first, segments_[s].second);
        deletions_.Add(Hash(text), s);
        // Each position gives one key: "r_stat" also adds "_stat", "rstat", "r_tat", "r_sat",
        // "r_stt" and "r_sta".
        for (std::size_t i = 0; i < text.size(); ++i) {
            deleted.assign(text.substr(0, i)).append(text.substr(i + 1));
            deletions_.Add(Hash(deleted), s);
        }
    }
    deletions_.Finish();
}

void NameSuggester::Lookup(const KeyIndex& index, const std::string& loose, bool suffix, int rank,
                           std::vector<Candidate>& found) const {
    std::string name;
    std::size_t taken = 0;
    // Ids come by hash, so each name is loosened again and compared; a suffix must end the name
    // right after a "/", not inside a level.
    index.ForEach(Hash(loose), [&](uint32_t id) {
        Loose(NameOf(id), name);
        const bool same =
            suffix ? name.size() > loose.size() &&
                         name.compare(name.size() - loose.size(), loose.size(), loose) == 0 &&
                         name[name.size() - loose.size() - 1] == '/'
                   : name == loose;
        if (same) { // else another name of the same key
            found.push_back({rank, id});
            ++taken;
        }
        // Stops this index after 16 verified hits; ids whose text differs do not count.
        return taken < kCandidatesPerLookup;
    });
}

void NameSuggester::TrySegmentEdits(const std::string& loose, std::vector<Candidate>& found) const {
    const std::vector<std::string_view> parts = Split(loose);
    std::string deleted, edited;
    for (std::size_t p = 0; p < parts.size() && p < kEditedSegments; ++p) {
        // The last level first: a name's leaf is where most typing goes wrong.
        const std::size_t at = parts.size() - 1 - p;
        const std::string_view segment = parts[at];
        std::vector<uint32_t> close;
        // The level and each of its one-letter deletions are matched against levels and their
        // deletions, which finds every stored level one edit away and some two away.
        auto collect = [&](std::string_view key) {
            deletions_.ForEach(Hash(key), [&](uint32_t id) {
                if (std::find(close.begin(), close.end(), id) == close.end())
                    close.push_back(id);
                return close.size() < kEditsPerSegment;
            });
        };
        collect(segment);
        for (std::size_t i = 0; i < segment.size(); ++i)
            collect(deleted.assign(segment.substr(0, i)).append(segment.substr(i + 1)));
        for (const uint32_t s : close) {
            const std::string_view replacement =
                std::string_view(segmentText_).substr(segments_[s].first, segments_[s].second);
            // Only levels 1 or 2 edits away count: 0 is the level itself, already looked up whole.
            const int distance = Distance(segment, replacement, 2);
            if (distance == 0 || distance > 2)
                continue;
            edited.clear();
            // Rebuilds the name with only this level replaced: "u_core/r_stat" with "r_state"
            // gives "u_core/r_state", looked up whole at rank 3 and as a suffix at rank 5.
            for (std::size_t k = 0; k < parts.size(); ++k) {
                if (k)
                    edited += '/';
                edited.append(k == at ? replacement : parts[k]);
            }
            Lookup(full_, edited, false, 2 + distance, found);
            Lookup(suffixes_, edited, true, 4 + distance, found);
        }
    }
}

std::vector<std::string> NameSuggester::Suggest(std::string_view wanted, std::size_t limit) const {
    // An empty name, a pattern, a zero limit or no names gives nothing, and none of these builds
    // the indexes.
    if (wanted.empty() || Port::HasWildcard(wanted) || limit == 0 || Count() == 0)
        return {};
    if (!built_)
        Build();
    std::string loose;
    Loose(wanted, loose);
    std::vector<Candidate> found;
    Lookup(full_, loose, false, 0, found);
    // A hierarchy prefix left out, or one too many.
    Lookup(suffixes_, loose, true, 1, found);
    // Drops leading levels one at a time, at rank 1, until something is found:
    // "top/u_core/r_state" tries "u_core/r_state" and then "r_state".
    for (std::size_t slash = loose.find('/'); slash != std::string::npos && found.empty();
         slash = loose.find('/', slash + 1))
        Lookup(full_, loose.substr(slash + 1), false, 1, found);
    // The same name spelt otherwise is the answer; edits are looked for only without one.
    if (found.empty())
        TrySegmentEdits(loose, found);
    std::vector<std::pair<int, std::string>> ranked;
    for (const Candidate& c : found) {
        std::string name(NameOf(c.id));
        // The exact text asked about is never its own suggestion; a case or bracket variant of it
        // still is.
        if (name != wanted)
            ranked.emplace_back(c.rank, std::move(name));
    }
    // Sorting by rank, then text, puts the closest kind first and its names in byte order.
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> names;
    for (auto& entry : ranked) {
        // Only the closest: a name one edit away hides those two edits away.
        if (names.size() == limit || entry.first != ranked.front().first)
            break;
        // One name can come from several lookups of the same rank, so it is added once.
        if (std::find(names.begin(), names.end(), entry.second) == names.end())
            names.push_back(std::move(entry.second));
    }
    return names;
}

} // namespace NetFlat
