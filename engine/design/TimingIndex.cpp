/*
 * Builds hash maps once from the TNM, period and offset collections and answers lookups with the
 * rules the passes in SEngine follow. Each answer prefers a UCF source and otherwise takes the
 * last match in collection order. Constraints sit in vectors with their UCF flag, and the maps
 * hold positions in those vectors, which are pushed in collection order. TNM targets are split
 * into exact instance names and wildcard patterns, and patterns are bucketed by the literal text
 * before their first wildcard, so a lookup tests only the buckets whose prefix the instance begins
 * with.
 */
#include "design/TimingIndex.h"
#include "VorC/Engine/SUtility.h"
#include "design/GroupLookups.h"

#include "Port/NamePattern.h"

#include <algorithm>

namespace VorC {
namespace Engine {

// Only ASCII capitals are lowered, so the key does not depend on the locale.
std::string TimingIndex::Key(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

std::string TimingIndex::Key(const char* name) {
    // A null name keys as an empty string.
    return Key(std::string(name ? name : ""));
}

namespace {
std::string OffsetKey(const char* clock, int direction) {
    // The direction and the lower-cased clock form one key: direction 1 with clock "CLK" gives
    // "1:clk".
    return std::to_string(direction) + ":" + TimingIndex::Key(clock);
}
} // namespace

TimingIndex::TimingIndex(const Cs_ConstraintCollection& tnms,
                         const Cs_ConstraintCollection& periods,
                         const Cs_ConstraintCollection& offsets) {
    for (Cs_Constraint* c : tnms) {
        auto* tnm = dynamic_cast<Cs_Constraint_TNM*>(c);
        if (!tnm)
            continue;
        const std::string label = Key(tnm->GetName());
        // The position is taken before the push, so it is the index of the new entry.
        tnmsByLabel_[label].push_back(tnms_.size());
        tnms_.push_back({tnm, SUtility::IsConstraintFromUcfSource(tnm)});
        const auto* target = dynamic_cast<const Cs_ResSpec_TypeName*>(tnm->GetTargetResSpec());
        if (!target || !target->GetMatchName())
            continue;
        const std::string match = GroupLookups::Key(target->GetMatchName());
        // For "u1/ff*" the first wildcard is at 5, so the pattern goes into the "u1/ff" bucket and
        // 5 is recorded as a prefix length.
        const std::size_t start = match.find_first_of("*?");
        if (start != std::string::npos) {
            labelsOnPatternByStart_[match.substr(0, start)].push_back({match, label});
            patternStartLengths_.push_back(start);
        } else
            labelsOnInstance_[match].push_back(label);
    }
    // Sorting and removing duplicates lets FindTNM try each prefix length once, from shortest to
    // longest.
    std::sort(patternStartLengths_.begin(), patternStartLengths_.end());
    patternStartLengths_.erase(
        std::unique(patternStartLengths_.begin(), patternStartLengths_.end()),
        patternStartLengths_.end());
    for (Cs_Constraint* c : periods) {
        auto* period = dynamic_cast<Cs_Constraint_Period*>(c);
        // Derived periods and periods not aimed at a named constraint never enter the index, which
        // matches the fallback filter in GetGlobalPeriod.
        if (!period || SUtility::IsDerivedConstraint(period))
            continue;
        const auto* target = dynamic_cast<const Cs_ResSpec_Constraint*>(period->GetTargetResSpec());
        if (!target)
            continue;
        // Periods are keyed by the lower-cased name of the group they target.
        periodsByGroup_[Key(target->GetConstraintName())].push_back(periods_.size());
        periods_.push_back({period, SUtility::IsConstraintFromUcfSource(period)});
    }
    for (Cs_Constraint* c : offsets) {
        auto* offset = dynamic_cast<Cs_Constraint_Offset*>(c);
        // Only non-derived offsets that resolve as global and have a type-name clock are indexed.
        if (!offset || SUtility::IsDerivedConstraint(offset) ||
            !Cs_ResolutionHelper::ResolvesTo(offset, Cs_ResolutionTypes::GLOBAL))
            continue;
        const auto* clock = dynamic_cast<const Cs_ResSpec_TypeName*>(offset->GetClockResSpec());
        if (!clock)
            continue;
        offsetsByClock_[OffsetKey(clock->GetMatchName(), offset->GetDirection())].push_back(
            offsets_.size());
        offsets_.push_back({offset, SUtility::IsConstraintFromUcfSource(offset)});
    }
}

template <class T>
T* TimingIndex::Preferred(const std::vector<Entry<T>>& entries, const Positions& at) {
    T* candidate = nullptr;
    for (const std::size_t i : at) {
        // A UCF entry returns at once; otherwise the last position listed wins.
        if (entries[i].fromUcf)
            return entries[i].constraint;
        candidate = entries[i].constraint;
    }
    return candidate;
}

Cs_Constraint_TNM* TimingIndex::FindTNM(const std::string& name) const {
    const std::string key = Key(name);
    Positions at;
    const auto add = [&](const std::string& label) {
        const auto found = tnmsByLabel_.find(label);
        if (found != tnmsByLabel_.end())
            at.insert(at.end(), found->second.begin(), found->second.end());
    };
    // TNMs whose own name is the asked name come first.
    add(key);
    const std::string instance = GroupLookups::Key(name);
    const auto labels = labelsOnInstance_.find(instance);
    if (labels != labelsOnInstance_.end())
        for (const std::string& label : labels->second)
            if (label != key)
                add(label);
    for (const std::size_t length : patternStartLengths_) {
        // Lengths are ascending, so once one exceeds the instance's length no longer one can
        // match. For "u1/ffa" with lengths {0, 5}, the "" and "u1/ff" buckets are tried.
        if (length > instance.size())
            break;
        const auto patterns = labelsOnPatternByStart_.find(instance.substr(0, length));
        if (patterns == labelsOnPatternByStart_.end())
            continue;
        for (const auto& [pattern, label] : patterns->second)
            if (label != key && Port::MatchWildcards(pattern, instance))
                add(label);
    }
    // A label put on the instance by several TNMs lists its TNMs once.
    std::sort(at.begin(), at.end());
    // Ascending positions restore collection order, so Preferred's last-match rule picks what a
    // pass over the constraints would.
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return Preferred(tnms_, at);
}

Cs_Constraint_Period* TimingIndex::FindPeriod(const char* group) const {
    // A null group keys as empty, and an unknown group gives null.
    const auto found = periodsByGroup_.find(Key(group));
    return found == periodsByGroup_.end() ? nullptr : Preferred(periods_, found->second);
}

Cs_Constraint_Offset* TimingIndex::FindGlobalOffset(const char* clock, int direction) const {
    const auto found = offsetsByClock_.find(OffsetKey(clock, direction));
    return found == offsetsByClock_.end() ? nullptr : Preferred(offsets_, found->second);
}

} // namespace Engine
} // namespace VorC
