/*
 * Formats engine constraints as text and reports a failed design open. ConstraintTexts walks the
 * engine's constraint list and, for groups, keeps only TNM and TIMEGRP names. ReportOpenFailure
 * prints the session's messages and adds its own only when there were none.
 */
#include "Output.h"

#include "Cs/Cs_Constraint.h"
#include "Cs/Cs_Kinds.h"

#include <cstdio>

namespace Vorpal {

std::string ConstraintText(const Cs_Constraint* constraint) {
    if (!constraint)
        return std::string();
    return std::string(constraint->GetFormattedString("UCF"));
}

std::vector<std::string> ConstraintTexts(const Ref<VorI::Engine::IEngine>& engine, bool groups) {
    std::vector<std::string> texts;
    auto all = engine->GetAllConstraints(nullptr, true);
    for (int i = 0; all && i < all->Size(); ++i) {
        const Cs_Constraint* c = all->Get(i);
        if (groups && !dynamic_cast<const Cs_Constraint_TNM*>(c) &&
            !dynamic_cast<const Cs_Constraint_TimeGrp*>(c))
            continue;
        // Disabled constraints are listed as their file holds them, marked.
        const char* mark = groups || c->IsEnabled() ? "" : "#DISABLED# ";
        // With groups only the name is kept and no mark is added; otherwise the mark, empty for
        // enabled constraints, goes before the UCF text.
        texts.push_back(groups ? std::string(c->GetName()) : mark + ConstraintText(c));
    }
    return texts;
}

void ReportOpenFailure(Session& session, const std::string& netlist) {
    // This is checked before the flush, because the flush clears the collected messages.
    const bool told = !session.Diagnostics().empty();
    session.FlushDiagnostics();
    if (!told)
        std::fprintf(stderr, "vorpal: error: cannot open the design '%s'\n", netlist.c_str());
}

} // namespace Vorpal
