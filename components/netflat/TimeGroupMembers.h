// The members of a TIMEGRP definition as its text names them: other groups ("a" "b"), typed
// patterns (FFS("u1/*")), with EXCEPT, RISING and FALLING read past.
#pragma once
#include <string>
#include <vector>

namespace NetFlat {

struct TimeGroupMember {
    std::string kind; // "FFS", "RAMS", ... for a typed pattern; "" for a group
    std::string name; // the group, or the pattern inside the parentheses
};

std::vector<TimeGroupMember> ReadTimeGroupMembers(const std::string& members);
// Whether a name is one of the predefined groups (FFS, PADS, ...), in any letter case.
bool IsPredefinedGroup(const std::string& name);
// "flip-flop" for FFS, "memory" for RAMS, ...
const char* GroupKindNoun(const std::string& kind);

} // namespace NetFlat
