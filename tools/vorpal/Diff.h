// Unified diffs of a file's bytes before and after an edit, made in the program.
#pragma once
#include <string>

namespace Vorpal {

// The unified diff labelled a/label and b/label; empty when before and after agree.
std::string UnifiedDiff(const std::string& label, const std::string& before,
                        const std::string& after);

} // namespace Vorpal
