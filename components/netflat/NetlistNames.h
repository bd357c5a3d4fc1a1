// The netlist as the constraints check asks about it: whether names and patterns match, the
// closest names to one that does not, the port and clock nets. It borrows the design, which
// must outlive it; its indexes are built on the first question that needs them.
#pragma once
#include "ConstraintChecker.h"
#include "NameSuggester.h"
#include "NetlistModel.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace NetFlat {

class NetlistNames : public CheckedDesign {
public:
    // How the netlist engine matches a name of an object keyword ("NET", "INST", "PIN").
    using NameCheck = std::function<bool(const std::string& keyword, const std::string& name)>;
    NetlistNames(const Design& design, NameCheck check);

    bool Matches(Object kind, const std::string& pattern) const override;
    // The same for an object keyword ("NET", "INST", "PIN"); patterns are matched once.
    bool MatchesKeyword(const std::string& keyword, const std::string& pattern) const;
    bool MatchesOfKind(const std::string& groupKind, const std::string& pattern) const override;
    std::vector<std::string> Suggest(Object kind, const std::string& name) const override;
    std::vector<std::string> PortNets() const override;
    std::vector<std::string> ClockNets() const override;

private:
    // Block ids in name order, for the blocks under a fixed prefix.
    const std::vector<uint32_t>& SortedBlocks() const;

    const Design& design_;
    NameCheck check_;
    mutable std::unordered_map<std::string, bool> patterns_;
    mutable NameSuggester nets_;
    mutable NameSuggester blocks_;
    mutable std::vector<uint32_t> sortedBlocks_;
};

} // namespace NetFlat
