// What a check of the constraints against the design reports: one problem at one place of a
// constraints file, with a stable code. Plain values, owned by whoever holds them.
#pragma once
#include <string>
#include <vector>

namespace EceI {

enum class Severity : int { Note = 0, Warning = 1, Error = 2 };

struct Diagnostic {
    std::string file; // the constraints file as opened; "" for the design as a whole
    int line = 0;     // 1-based; 0 when the problem has no place in a file
    int column = 0;   // 1-based
    Severity severity = Severity::Warning;
    std::string code; // "V101": stable, listed in the user documentation
    std::string message;
};

// The rules a design asks for beyond those that always hold.
struct CheckOptions {
    bool requireLoc = false;     // every top-level port has a LOC
    bool requirePeriod = false;  // every clock net has a PERIOD
    bool allowUnmatched = false; // names that match nothing are notes, not warnings
};

// "note", "warning" or "error".
inline const char* SeverityName(Severity severity) {
    return severity == Severity::Error     ? "error"
           : severity == Severity::Warning ? "warning"
                                           : "note";
}

} // namespace EceI
