// The names of a design as constraints write them: a net under any of its names (its own and
// its aliases) by pattern, and for a name that matches nothing, the existing name it most
// likely meant ("did you mean").
#pragma once

#include "NetlistModel.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace NetFlat {

// True when some name of the net (its own or an alias) matches pattern as MatchBitPattern does.
bool NetNameMatches(const Design& design, uint32_t net, std::string_view pattern);

// Borrows the design, which must outlive it. The suggestion index is built on the first
// suggestion asked for, so a design whose names all match costs nothing; safe to call from
// several threads.
class DesignNames {
public:
    explicit DesignNames(const Design& design);
    ~DesignNames();

    // Whether some net, under any of its names, matches the pattern.
    bool SomeNetMatches(std::string_view pattern) const;

    // The existing name that name, which names nothing, most likely meant: the same name in
    // another letter case or the other bit spelling ("rx" for "RX", "d[3]" for "d<3>"), else
    // that name under a hierarchy prefix ("acc<7>" for "u_core/acc<7>"; of several, the one
    // with the shortest prefix, then the first in name order). Empty when there is none, and
    // for a pattern.
    std::string SuggestNet(std::string_view name) const;
    std::string SuggestBlock(std::string_view name) const;

private:
    struct Index;
    const Index& Built() const;

    const Design& design_;
    mutable std::once_flag built_;
    mutable std::unique_ptr<Index> index_;
};

} // namespace NetFlat
