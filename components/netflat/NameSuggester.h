// The names that exist close to one that matches nothing, for a did-you-mean: the same name in
// another letter case or bit spelling ("Data[3]", "data_3" for "data<3>"), the name without or
// with a hierarchy prefix ("r_state" for "u_core/r_state"), or one hierarchy level a small edit
// away ("u_core/r_stat"). Its indexes are built on the first question, and every question
// makes a bounded number of lookups, so a million names answer in microseconds each.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace NetFlat {

class NameSuggester {
public:
    // The name of an index below a source's count; the text must live as long as the suggester.
    using NameAt = std::function<std::string_view(uint32_t)>;

    // Sources are added before the first question: later ones are not seen.
    void AddNames(uint32_t count, NameAt nameAt);
    // At most limit existing names close to wanted, the closest first; none for a pattern.
    std::vector<std::string> Suggest(std::string_view wanted, std::size_t limit = 3) const;

    // The form names are compared in: letter case folded, bit brackets dropped, "_" before a
    // digit dropped ("Data[3]" and "data_3" both give "data3").
    static void Loose(std::string_view name, std::string& out);
    // Edit distance with adjacent transpositions, or bound + 1 once it is past bound.
    static int Distance(std::string_view a, std::string_view b, int bound);

private:
    struct Keyed {
        uint64_t key;
        uint32_t id;
    };
    // Ids by a 64-bit key, bucketed in one counting pass, so that a million names index in
    // linear time and a lookup reads one bucket. Ids of one key keep the order they came in.
    class KeyIndex {
    public:
        void Add(uint64_t key, uint32_t id) { entries_.push_back({key, id}); }
        void Finish();
        // f(id) for each id of the key, until it answers false.
        template <class F> void ForEach(uint64_t key, F f) const {
            if (starts_.empty())
                return;
            const std::size_t bucket = key & mask_;
            for (uint32_t i = starts_[bucket]; i < starts_[bucket + 1]; ++i)
                if (entries_[i].key == key && !f(entries_[i].id))
                    return;
        }

    private:
        std::vector<Keyed> entries_;
        std::vector<uint32_t> starts_;
        uint64_t mask_ = 0;
    };
    struct Candidate {
        int rank;
        uint32_t id;
    };
    std::string_view NameOf(uint32_t id) const;
    uint32_t Count() const;
    void Build() const;
    void IndexDeletions() const;
    // Ids whose loose name, or a loose suffix after a "/", is exactly loose.
    void Lookup(const KeyIndex& index, const std::string& loose, bool suffix, int rank,
                std::vector<Candidate>& found) const;
    void TrySegmentEdits(const std::string& loose, std::vector<Candidate>& found) const;

    struct Source {
        uint32_t first;
        uint32_t count;
        NameAt nameAt;
    };
    std::vector<Source> sources_;
    mutable bool built_ = false;
    mutable KeyIndex full_;     // loose full name
    mutable KeyIndex suffixes_; // loose text after each "/"
    // Every distinct loose hierarchy level, and each with one letter deleted, for the edits.
    mutable std::string segmentText_;
    mutable std::vector<std::pair<uint32_t, uint32_t>> segments_; // offset, length
    mutable KeyIndex deletions_;
};

} // namespace NetFlat
