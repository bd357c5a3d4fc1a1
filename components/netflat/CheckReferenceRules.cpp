// References to what the constraints never define: groups of PERIODs, paths, OFFSETs and
// TIMEGRPs (V201), THRU points (V202), and timespecs of relative values and TIGs (V203).
#include "CheckRun.h"
#include "TimeGroupMembers.h"

#include "Cs/Cs_Kinds.h"

namespace NetFlat {

namespace {

// An empty name, a predefined group or a group some TNM, TIMEGRP or TPSYNC defines passes. A name
// with wildcards also passes when any defined group matches it, so "clk*" is accepted once "clk_a"
// is defined. Anything else is a V201 error placed at the name, followed by the suggester's close
// names.
void GroupDefined(CheckRun& run, const Cs_Constraint* c, const std::string& group,
                  const std::string& use) {
    if (group.empty() || IsPredefinedGroup(group) || run.Group(group))
        return;
    if (Port::HasWildcard(group) && run.SomeGroupMatches(group))
        return;
    run.Report(c, group, EceI::Severity::Error, "V201",
               use + " names group \"" + group + "\", which is never defined" +
                   CheckRun::DidYouMean(run.SuggestGroup(group)));
}

// Only a reference to a group is checked. An object target, a path or a null spec is not a
// Cs_ResSpec_Constraint, so nothing is reported for it.
void GroupSpecDefined(CheckRun& run, const Cs_Constraint* c, const Cs_ResSpec* spec,
                      const std::string& use) {
    if (const auto* group = dynamic_cast<const Cs_ResSpec_Constraint*>(spec))
        GroupDefined(run, c, group->GetConstraintName(), use);
}

void TimespecDefined(CheckRun& run, const Cs_Constraint* c, const std::string& timespec,
                     const std::string& use) {
    if (timespec.empty() || run.Timespec(timespec))
        return;
    run.Report(c, timespec, EceI::Severity::Error, "V203",
               use + " names timespec \"" + timespec + "\", which is never defined" +
                   CheckRun::DidYouMean(run.SuggestTimespec(timespec)));
}

void CheckPath(CheckRun& run, const Cs_Constraint* c, const Cs_ResSpec_Path& path) {
    GroupSpecDefined(run, c, path.GetFromResSpec(), "FROM");
    GroupSpecDefined(run, c, path.GetToResSpec(), "TO");
    // A THRU name passes when a TPTHRU defines it or when it names a defined group.
    for (const std::string& thru : path.GetThruPoints()) {
        if (run.IsThruPoint(thru) || run.Group(thru))
            continue;
        run.Report(c, thru, EceI::Severity::Error, "V202",
                   "THRU point \"" + thru + "\" is never defined (by a TPTHRU)" +
                       CheckRun::DidYouMean(run.SuggestThru(thru)));
    }
}

void CheckOne(CheckRun& run, const Cs_Constraint* c) {
    const Cs_ResSpec* target = c->GetTargetResSpec();
    if (const auto* period = As<Cs_Constraint_Period>(c)) {
        // Only a PERIOD written without an object, which is the form that defines a timespec, has
        // its target checked as a group. A PERIOD set on an object is not checked here.
        if (c->FormatObject().empty())
            GroupSpecDefined(run, c, target, "PERIOD");
        if (period->IsRelative())
            TimespecDefined(run, c, period->GetReference(), "relative PERIOD");
    } else if (const auto* delay = As<Cs_Constraint_MaxDelay>(c)) {
        if (const auto* path = dynamic_cast<const Cs_ResSpec_Path*>(target))
            CheckPath(run, c, *path);
        // The reference is checked even when the delay is not relative. TimespecDefined lets an
        // empty name pass, so a delay with no reference reports nothing.
        TimespecDefined(run, c, delay->GetReference(), "relative delay");
    } else if (const auto* tig = As<Cs_Constraint_TIg>(c)) {
        if (const auto* path = dynamic_cast<const Cs_ResSpec_Path*>(target))
            CheckPath(run, c, *path);
        for (const std::string& timespec : tig->GetTimespecs())
            TimespecDefined(run, c, timespec, "TIG");
    } else if (const auto* offset = As<Cs_Constraint_Offset>(c)) {
        GroupSpecDefined(run, c, target, "OFFSET");
        GroupDefined(run, c, offset->GetOtherGroup(), "OFFSET");
    } else if (const auto* group = As<Cs_Constraint_TimeGrp>(c)) {
        // Typed members such as FFS(...) are skipped. A member that repeats the group's own name
        // is skipped too, so a group that lists itself is not reported as undefined.
        for (const TimeGroupMember& member : ReadTimeGroupMembers(group->GetMembers()))
            if (member.kind.empty() && member.name != c->GetName())
                GroupDefined(run, c, member.name,
                             std::string("TIMEGRP \"") + group->GetName() + "\"");
    } else if (const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(target)) {
        // TIMEGRP "g" LOC = ...: an attribute on a group.
        if (std::string(spec->GetDesObjTypeName()) == "TIMEGRP")
            GroupDefined(run, c, spec->GetMatchName(), "TIMEGRP");
    }
}

} // namespace

// Only constraints from files are checked. Netlist constraints still count as definers through the
// run's maps.
void CheckReferences(CheckRun& run) {
    for (const Cs_Constraint* c : run.FromFiles())
        CheckOne(run, c);
}

} // namespace NetFlat
