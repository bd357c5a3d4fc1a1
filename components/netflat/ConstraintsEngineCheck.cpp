// The constraints engine's check: its constraints, what reading them said, and the netlist.
#include "ConstraintsEngine.h"

namespace NetFlat {

void ConstraintsEngine::SetCheckedDesign(const CheckedDesign* design, std::string designFile,
                                         std::string part) {
    checked_ = design;
    designFile_ = std::move(designFile);
    givenPart_ = std::move(part);
}

// Gathers everything the checker needs into one CheckInputs and hands it to the free function
// NetFlat::CheckConstraints, so the design and file from SetCheckedDesign and the last reading are
// all checked together.
std::vector<EceI::Diagnostic>
ConstraintsEngine::CheckConstraints(const EceI::CheckOptions& options) {
    CheckInputs inputs;
    const auto& all = Ordered(nullptr);
    inputs.constraints.assign(all.begin(), all.end());
    inputs.reading = reading_;
    inputs.design = checked_;
    inputs.designFile = designFile_;
    // A part given to SetCheckedDesign wins; when it is empty, the part comes from GetPart
    // instead.
    inputs.part = givenPart_.empty() ? GetPart() : givenPart_;
    return NetFlat::CheckConstraints(inputs, options);
}

} // namespace NetFlat
