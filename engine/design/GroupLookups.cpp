/*
 * Turns names into comparison keys and matches a target that may hold wildcards, keyed the same
 * way, against a name's key.
 */
#include "design/GroupLookups.h"

#include "Port/NamePattern.h"

namespace VorC {
namespace Engine {
namespace GroupLookups {

std::string Key(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else
            c = Port::AngledBit(c);
    }
    return key;
}

// The target is keyed here so that it compares on the same folded terms as the caller's already
// keyed name.
bool TargetSelects(const char* target, std::string_view nameKey) {
    return target && Port::MatchWildcards(Key(target), nameKey);
}

} // namespace GroupLookups
} // namespace Engine
} // namespace VorC
