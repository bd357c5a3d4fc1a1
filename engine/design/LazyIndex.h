// An index over the constraints as they stand at one revision of the constraints engine,
// built by the second lookup at that revision: one lookup after each change costs a pass,
// repeated lookups cost the build once.
#pragma once
#include <cstdint>
#include <memory>

namespace VorC {
namespace Engine {

template <class Index> class LazyIndex {
public:
    // The index, or null when this lookup should pass over the constraints itself. Revision 0
    // says the engine does not count its changes, so no index is ever trusted.
    template <class Build> const Index* Get(std::uint64_t revision, Build build) {
        if (revision == 0)
            return nullptr;
        if (index_ && built_ == revision)
            return index_.get();
        if (looked_ != revision) {
            looked_ = revision;
            return nullptr;
        }
        index_ = build();
        built_ = revision;
        return index_.get();
    }
    // The index only if it stands for this revision, without counting a lookup.
    const Index* Built(std::uint64_t revision) const {
        return revision != 0 && built_ == revision ? index_.get() : nullptr;
    }
    // Another constraints engine's revisions say nothing about what the index holds.
    void Forget() {
        index_.reset();
        built_ = looked_ = 0;
    }

private:
    std::unique_ptr<Index> index_;
    std::uint64_t built_ = 0;  // the revision it was built at
    std::uint64_t looked_ = 0; // the revision of the last lookup
};

} // namespace Engine
} // namespace VorC
