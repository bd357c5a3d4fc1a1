// The order policy of string arrays: the library's own string comparator orders by its
// compare type and reverse mode alone, so the array may copy that state and sort by it.
#pragma once
#include "collections/SStringComparator.h"

#include <optional>

namespace VorC {
namespace Engine {

struct StringOrder {
    static constexpr bool kDefers = true;

    struct State {
        VorI::Engine::IStringComparator::CompareType type;
        bool reverse;
        bool operator==(const State& other) const {
            return type == other.type && reverse == other.reverse;
        }
    };

    // No state for a comparator of another make: its order may depend on anything.
    static std::optional<State> StateOf(const VorI::Engine::IStringComparator* comparator) {
        const auto* own = dynamic_cast<const SStringComparator*>(comparator);
        if (!own)
            return std::nullopt;
        return State{own->GetCompareType(), own->IsReverseMode()};
    }

    static bool Less(const State& state, const VorI::Engine::StringBase& a,
                     const VorI::Engine::StringBase& b) {
        return SStringComparator::CompareIn(state.type, state.reverse, a, b) < 0;
    }
};

} // namespace Engine
} // namespace VorC
