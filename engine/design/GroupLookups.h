// Which objects a TNM puts in its group, as the engine's group lookups tell: the TNM's target
// name matched against an object's name as the constraints reader matches names (wildcards
// '*' and '?', "a[3]" the same as "a<3>"), without regard to ASCII case as the engine's
// lookups compare names.
#pragma once

#include <string>
#include <string_view>

namespace VorC {
namespace Engine {
namespace GroupLookups {

// A name as compared: ASCII case folded and bits angled; equal names give equal keys.
std::string Key(std::string_view name);

// Whether the target as written (a name that may hold wildcards) selects the name of that
// key; a null target selects nothing. The caller keys the name once for many targets.
bool TargetSelects(const char* target, std::string_view nameKey);

} // namespace GroupLookups
} // namespace Engine
} // namespace VorC
