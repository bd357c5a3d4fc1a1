// The check of a design's constraints against its netlist and its device: names that match
// nothing, references to what is never defined, unknown keywords and empty values, conflicts,
// an unknown part and values outside its operating ranges. It reads the constraints and
// answers structured diagnostics; printing them is for the caller.
#pragma once
#include "EceI/Diagnostics.h"
#include "Ucf/Ucf_Document.h"

#include <string>
#include <vector>

namespace NetFlat {

// What the check asks of the netlist; its answers may be worked out once and kept.
class CheckedDesign {
public:
    enum class Object { Net, Block, Pin };
    virtual ~CheckedDesign() = default;
    // Whether a name or pattern (with * and ?) names some object of that kind.
    virtual bool Matches(Object kind, const std::string& pattern) const = 0;
    // Whether some block of a group kind ("FFS", "RAMS", "LATCHES", "PADS", ...) matches.
    virtual bool MatchesOfKind(const std::string& groupKind, const std::string& pattern) const = 0;
    // The closest existing names, closest first; for a pattern, the pattern under the
    // instances closest to the one it names.
    virtual std::vector<std::string> Suggest(Object kind, const std::string& name) const = 0;
    // The nets of the top-level ports, and the nets that clock something.
    virtual std::vector<std::string> PortNets() const = 0;
    virtual std::vector<std::string> ClockNets() const = 0;
};

struct CheckInputs {
    // Every constraint in file order, the netlist's and disabled ones included.
    std::vector<const Cs_Constraint*> constraints;
    // What reading the constraints files said of statements it kept as written.
    std::vector<Ucf_Diagnostic> reading;
    const CheckedDesign* design = nullptr; // null: no netlist, its names go unchecked
    std::string designFile;                // where design-wide problems are reported
    std::string part;                      // the part in force, "" for none
};

std::vector<EceI::Diagnostic> CheckConstraints(const CheckInputs& inputs,
                                               const EceI::CheckOptions& options);

} // namespace NetFlat
