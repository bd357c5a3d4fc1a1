/*
 * Each view function fetches the constraints engine through ConstraintsEngineOf. When the design
 * has none, it answers with an empty value instead of failing: an empty table, an empty list, or a
 * group view that holds only the name. RunAttributeLine is the only function that reports the
 * missing engine as an error. It also marks the engine modified when an attribute changed, so that
 * a later save notices the edit.
 */
#include "DesignViews.h"

#include "VorI/Engine/IEngine.h"

namespace Vorpal {

// The constraints engine is queried for IExpandedConstraintsEngine by its IID; a design with no
// constraints engine gives null.
EceI::IExpandedConstraintsEngine* ConstraintsEngineOf(VorI::Engine::IEngine& engine) {
    const Ref<CitI::IInterface> ece = engine.GetExpandedConstraintsEngine();
    if (!ece)
        return nullptr;
    // Borrowed: the engine holds the constraints engine while the design is open.
    return static_cast<EceI::IExpandedConstraintsEngine*>(
        ece->GetInterface(EceI::IExpandedConstraintsEngine::IID));
}

std::vector<EceI::PinRow> PinTable(VorI::Engine::IEngine& engine) {
    auto* ece = ConstraintsEngineOf(engine);
    return ece ? ece->GetPinTable() : std::vector<EceI::PinRow>{};
}

std::vector<EceI::ConstraintView> ConstraintViews(VorI::Engine::IEngine& engine,
                                                  const EceI::ConstraintSelection& selection) {
    auto* ece = ConstraintsEngineOf(engine);
    return ece ? ece->DescribeConstraints(selection) : std::vector<EceI::ConstraintView>{};
}

// The empty view keeps the name it was asked for, so a caller can still print which group it
// looked up.
EceI::GroupView GroupOf(VorI::Engine::IEngine& engine, const std::string& name) {
    auto* ece = ConstraintsEngineOf(engine);
    if (!ece) {
        EceI::GroupView none;
        none.name = name;
        return none;
    }
    return ece->DescribeGroup(Port::StringBase<char>(name));
}

// Any kind other than "inst" is searched as nets.
std::vector<std::string> Matches(VorI::Engine::IEngine& engine, const std::string& kind,
                                 const std::string& pattern) {
    auto* ece = ConstraintsEngineOf(engine);
    if (!ece)
        return {};
    return ece->MatchNames(kind == "inst" ? EceI::OBJECT_INST : EceI::OBJECT_NET,
                           Port::StringBase<char>(pattern));
}

AttributeCommandResult RunAttributeLine(VorI::Engine::IEngine& engine, const std::string& line,
                                        bool force) {
    auto* ece = ConstraintsEngineOf(engine);
    if (!ece) {
        AttributeCommandResult none;
        none.error = "the design has no constraints engine";
        return none;
    }
    AttributeCommandResult result = RunAttributeCommand(*ece, line, force);
    // Only a result that changed something marks the design as modified; a line that failed or
    // changed nothing leaves the flag as it was.
    if (result.Changed())
        engine.SetModifiedFlag(true);
    return result;
}

// Only changes whose outcome is EDIT_UNCHANGED become notes; their engine message is passed on as
// it is.
std::vector<std::string> AttributeNotes(const AttributeCommandResult& result) {
    std::vector<std::string> notes;
    for (const auto& c : result.changes)
        if (c.edit.outcome == EceI::EDIT_UNCHANGED)
            notes.push_back(c.edit.message);
    return notes;
}

} // namespace Vorpal
