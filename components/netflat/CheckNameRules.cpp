// Names and patterns that match nothing in the design (V101 targets, V102 typed group
// members, V204 OFFSET clocks), and the opt-in rules on ports and clocks (V601, V602).
#include "CheckRun.h"
#include "Port/NamePattern.h"
#include "TimeGroupMembers.h"

#include "Cs/Cs_Kinds.h"

#include <unordered_set>

namespace NetFlat {

namespace {

using Object = CheckedDesign::Object;

// The allowUnmatched option lowers every unmatched-name finding from Warning to Note.
EceI::Severity Unmatched(const CheckRun& run) {
    return run.options.allowUnmatched ? EceI::Severity::Note : EceI::Severity::Warning;
}

// Only NET, INST and PIN targets map to a design object. Any other type returns false and its
// names are not looked up.
bool ObjectOf(const Cs_ResSpec_TypeName& spec, Object& kind, const char*& noun) {
    switch (spec.GetDesObjType()) {
    case Cs_ResSpec_TypeName::NET:
        kind = Object::Net;
        noun = "net";
        return true;
    case Cs_ResSpec_TypeName::INST:
        kind = Object::Block;
        noun = "instance";
        return true;
    case Cs_ResSpec_TypeName::PIN:
        kind = Object::Pin;
        noun = "pin";
        return true;
    default:
        return false;
    }
}

// A name is checked once however many attributes of its statement name it.
void CheckTarget(CheckRun& run, const Cs_Constraint* c) {
    const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(c->GetTargetResSpec());
    Object kind;
    const char* noun = nullptr;
    // Targets other than typed names, such as groups and paths, are not checked here.
    if (!spec || !ObjectOf(*spec, kind, noun))
        return;
    const std::string name = spec->GetMatchName();
    if (run.inputs.design->Matches(kind, name))
        return;
    run.Report(c, name, Unmatched(run), "V101",
               std::string(spec->GetDesObjTypeName()) + " \"" + name + "\" matches no " + noun +
                   " of the design" + CheckRun::DidYouMean(run.inputs.design->Suggest(kind, name)));
}

void CheckFeedback(CheckRun& run, const Cs_Constraint_Feedback& c) {
    const std::string name = c.GetFeedbackNet();
    if (run.inputs.design->Matches(Object::Net, name))
        return;
    run.Report(&c, name, Unmatched(run), "V101",
               "FEEDBACK net \"" + name + "\" matches no net of the design" +
                   CheckRun::DidYouMean(run.inputs.design->Suggest(Object::Net, name)));
}

// A clock given other than as a typed name, or with an empty name, is skipped.
void CheckOffsetClock(CheckRun& run, const Cs_Constraint_Offset& c) {
    const auto* clock = dynamic_cast<const Cs_ResSpec_TypeName*>(c.GetClockResSpec());
    if (!clock)
        return;
    const std::string name = clock->GetMatchName();
    if (name.empty() || run.inputs.design->Matches(Object::Net, name))
        return;
    run.Report(&c, name, Unmatched(run), "V204",
               "OFFSET clock net \"" + name + "\" does not exist in the design" +
                   CheckRun::DidYouMean(run.inputs.design->Suggest(Object::Net, name)));
}

void CheckTypedMembers(CheckRun& run, const Cs_Constraint_TimeGrp& c) {
    for (const TimeGroupMember& member : ReadTimeGroupMembers(c.GetMembers())) {
        // Members written without a kind are skipped; only typed members are looked up.
        if (member.kind.empty())
            continue;
        if (run.inputs.design->MatchesOfKind(member.kind, member.name))
            continue;
        run.Report(&c, member.name, Unmatched(run), "V102",
                   member.kind + "(\"" + member.name + "\") in group \"" + c.GetName() +
                       "\" matches no " + GroupKindNoun(member.kind) + " of the design");
    }
}

} // namespace

// Without a design nothing is checked. Every constraint gets the target check, then at most one
// extra check, chosen by its kind in this order.
void CheckNames(CheckRun& run) {
    if (!run.inputs.design)
        return;
    for (const Cs_Constraint* c : run.FromFiles()) {
        CheckTarget(run, c);
        if (const auto* feedback = As<Cs_Constraint_Feedback>(c))
            CheckFeedback(run, *feedback);
        else if (const auto* offset = As<Cs_Constraint_Offset>(c))
            CheckOffsetClock(run, *offset);
        else if (const auto* group = As<Cs_Constraint_TimeGrp>(c))
            CheckTypedMembers(run, *group);
    }
}

// --- opt-in -------------------------------------------------------------------------------

namespace {

// Names of one kind of object that constraints cover: exact names at once, patterns tried.
struct Covered {
    // Exact names, stored in BitsAngled form, found in one lookup.
    std::unordered_set<std::string> names;
    // Wildcard names, also in BitsAngled form, tried one by one.
    std::vector<std::string> patterns;
    void Add(const std::string& name) {
        if (Port::HasWildcard(name))
            patterns.push_back(Port::BitsAngled(name));
        else
            names.insert(Port::BitsAngled(name));
    }
    // Both sides are converted to BitsAngled form, so a name matches however its bit index was
    // written. The exact set is tried before the linear scan of patterns.
    bool Has(const std::string& name) const {
        const std::string angled = Port::BitsAngled(name);
        if (names.count(angled))
            return true;
        for (const std::string& pattern : patterns)
            if (Port::MatchNamePattern(pattern, angled))
                return true;
        return false;
    }
};

const Cs_ResSpec_TypeName* NetTarget(const Cs_Constraint* c) {
    const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(c->GetTargetResSpec());
    return spec && spec->GetDesObjType() == Cs_ResSpec_TypeName::NET ? spec : nullptr;
}

// LOCs from every constraint source count, not only those from files. Each port net with none is
// reported against the design file itself.
void RequireLoc(CheckRun& run) {
    Covered located;
    for (const Cs_Constraint* c : run.All()) {
        const auto* u = As<Cs_Constraint_Unsupported>(c);
        const auto* net = NetTarget(c);
        if (u && net && SameKeyword(u->GetKey(), "LOC"))
            located.Add(net->GetMatchName());
    }
    for (const std::string& port : run.inputs.design->PortNets())
        if (!located.Has(port))
            run.ReportAt(run.inputs.designFile, 0, 0, EceI::Severity::Warning, "V601",
                         "port \"" + port + "\" has no LOC");
}

// A clock counts as covered in two ways. The first is a PERIOD with object text, keyed by its own
// name. The second is a net carrying a TNM whose group is given a group PERIOD.
void RequirePeriod(CheckRun& run) {
    Covered clocked;
    std::unordered_set<std::string> periodGroups;
    for (const Cs_Constraint* c : run.All()) {
        const auto* period = As<Cs_Constraint_Period>(c);
        if (!period)
            continue;
        if (!c->FormatObject().empty())
            clocked.Add(c->GetName());
        else if (const auto* group =
                     dynamic_cast<const Cs_ResSpec_Constraint*>(c->GetTargetResSpec()))
            periodGroups.insert(group->GetConstraintName());
    }
    // This pass must follow the first one so that periodGroups is complete even when a TNM comes
    // before its PERIOD. For example, a TNM of group "grp" on net "clk" plus a PERIOD on "grp"
    // covers "clk".
    for (const Cs_Constraint* c : run.All())
        if (const auto* tnm = As<Cs_Constraint_TNM>(c))
            if (const auto* net = NetTarget(c))
                if (periodGroups.count(tnm->GetName()))
                    clocked.Add(net->GetMatchName());
    for (const std::string& clock : run.inputs.design->ClockNets())
        if (!clocked.Has(clock))
            run.ReportAt(run.inputs.designFile, 0, 0, EceI::Severity::Warning, "V602",
                         "clock net \"" + clock + "\" has no PERIOD");
}

} // namespace

// Both rules are opt-in, each enabled by its own option, and neither runs without a design.
void CheckRequired(CheckRun& run) {
    if (!run.inputs.design)
        return;
    if (run.options.requireLoc)
        RequireLoc(run);
    if (run.options.requirePeriod)
        RequirePeriod(run);
}

} // namespace NetFlat
