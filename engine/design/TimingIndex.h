// The enabled TNMs, PERIODs and global OFFSETs of a design by name, so that repeated timing
// lookups need not pass over every constraint. An index answers for the constraints it was
// built from; its owner drops it when they change.
#pragma once
#include "Cs/Cs_Collections.h"
#include "Cs/Cs_Kinds.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VorC {
namespace Engine {

class TimingIndex {
public:
    // Each collection in the order the constraints engine gives them.
    TimingIndex(const Cs_ConstraintCollection& tnms, const Cs_ConstraintCollection& periods,
                const Cs_ConstraintCollection& offsets);

    // The TNM labelled name, or one under a label that some TNM puts on the object of that
    // name (its target names it, or is a pattern that matches it, in either bit spelling);
    // of several, the first read from a constraints file, else the last.
    Cs_Constraint_TNM* FindTNM(const std::string& name) const;
    // The PERIOD given to the group, chosen as above; derived ones do not count.
    Cs_Constraint_Period* FindPeriod(const char* group) const;
    // The global OFFSET of that direction on the clock, chosen as above; derived ones do not
    // count.
    Cs_Constraint_Offset* FindGlobalOffset(const char* clock, int direction) const;
    // Names are equal when they are equal without regard to ASCII case, as the engine's
    // lookups compare them; equal names give equal keys.
    static std::string Key(std::string name);
    static std::string Key(const char* name);

private:
    template <class T> struct Entry {
        T* constraint;
        bool fromUcf;
    };
    using Positions = std::vector<std::size_t>;
    // at: positions in collection order.
    template <class T>
    static T* Preferred(const std::vector<Entry<T>>& entries, const Positions& at);

    std::vector<Entry<Cs_Constraint_TNM>> tnms_;
    std::unordered_map<std::string, Positions> tnmsByLabel_;
    // By the key of the target's name (GroupLookups::Key). Targets with wildcards apart, by the
    // text before their first wildcard: a name looked up is matched only against the patterns
    // whose fixed start it begins with, instead of against every pattern of the design.
    std::unordered_map<std::string, std::vector<std::string>> labelsOnInstance_;
    struct LabelOnPattern {
        std::string pattern;
        std::string label;
    };
    std::unordered_map<std::string, std::vector<LabelOnPattern>> labelsOnPatternByStart_;
    std::vector<std::size_t> patternStartLengths_; // ascending, each once
    std::vector<Entry<Cs_Constraint_Period>> periods_;
    std::unordered_map<std::string, Positions> periodsByGroup_;
    std::vector<Entry<Cs_Constraint_Offset>> offsets_;
    // By the direction's number and the clock's key.
    std::unordered_map<std::string, Positions> offsetsByClock_;
};

} // namespace Engine
} // namespace VorC
