// The engine's single-constraint lookups. Each answers exactly as a walk that tests every
// TNM against every other would, but in one or two passes over the constraints: the TNM
// groups placed on an instance are gathered first, then tested by set membership.
#include "Cs/Cs_ConstraintSourceInfo.h"
#include "VorC/Engine/SUtility.h"
#include "design/GroupLookups.h"
#include "design/SEngine.h"
#include "design/StringContainer.h"

#include "Port/FileName.h"

#include <unordered_set>

namespace VorC {
namespace Engine {

using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

namespace {

// A null C string is compared as an empty text, and case is ignored, so "clk" and "CLK" are the
// same.
bool Same(const char* a, const Port::StringBase<char>& b) {
    return b.Compare(a ? a : "", Port::CT_NOCASE) == 0;
}

// Only a type-name spec has a match name; any other spec, or a null one, gives null, which the
// callers below treat as no match.
const char* MatchNameOf(const Cs_ResSpec* spec) {
    const auto* typeName = dynamic_cast<const Cs_ResSpec_TypeName*>(spec);
    return typeName ? typeName->GetMatchName() : nullptr;
}

// Labels of the TNMs whose type-name target selects the instance, as the reader matches
// names, and of those the constraints engine finds on the net of that name under any of its
// other names.
std::unordered_set<std::string> GroupsOn(const Cs_ConstraintCollection& tnms,
                                         const Cs_ConstraintCollection& onNet,
                                         const Port::StringBase<char>& instance) {
    std::unordered_set<std::string> groups;
    // The instance is normalized once, so every TNM target is tested against the same key.
    const std::string instanceKey = GroupLookups::Key(instance.str());
    for (const Cs_Constraint* t : tnms)
        if (GroupLookups::TargetSelects(MatchNameOf(t->GetTargetResSpec()), instanceKey))
            groups.insert(TimingIndex::Key(t->GetName()));
    // TNMs the constraints engine already found on the net join the set with no target test.
    for (const Cs_Constraint* t : onNet)
        groups.insert(TimingIndex::Key(t->GetName()));
    return groups;
}

// The first UCF match at once, else the last match.
template <class T, class Match> T* PreferUcf(const Cs_ConstraintCollection& all, Match match) {
    // A UCF match returns at once; otherwise the last match wins. For matches A (non-UCF), B
    // (non-UCF) and C (UCF) the answer is C; for A and B alone it is B; with no match it is null.
    T* candidate = nullptr;
    for (Cs_Constraint* c : all) {
        auto* typed = dynamic_cast<T*>(c);
        if (!typed || !match(typed))
            continue;
        if (SUtility::IsConstraintFromUcfSource(c))
            return typed;
        candidate = typed;
    }
    return candidate;
}

} // namespace

// Gathers every constraint of one kind from the constraints engine, with no selection list.
Cs_ConstraintCollection SEngine::OfType(const Cs_ConstraintType& kind) const {
    return constraintsEngine_->CollectConstraintsOfType(kind, false, nullptr);
}

// Asks the cache for the index of the constraints engine's current revision and hands it a factory
// built from every TNM, period and offset constraint. A null answer makes callers fall back to
// passes over the constraints.
const TimingIndex* SEngine::Index() {
    return timingIndex_.Get(constraintsEngine_->GetRevision(), [this] {
        return std::make_unique<TimingIndex>(OfType(Cs_Constraint_TNM::Type()),
                                             OfType(Cs_Constraint_Period::Type()),
                                             OfType(Cs_Constraint_Offset::Type()));
    });
}

// Passes no factory, so it gives an index only when one already exists for the current revision
// and never pays for a build.
const TimingIndex* SEngine::BuiltIndex() const {
    return timingIndex_.Built(constraintsEngine_->GetRevision());
}

bool SEngine::HasOtherNames(const StringBase& net) const {
    if (!netlistEngine_)
        return true; // nothing tells: the constraints engine is asked
    // Without a netlist engine every net is assumed to have other names. With one, a net the
    // netlist does not know, or one with no or an empty ALIASES value, has none, and GetTNM stops
    // after the name itself.
    const auto holder = netlistEngine_->FindDesignNet(net);
    StringBase aliases;
    return holder && holder->GetPropertyValue(StringBase("ALIASES"), aliases) &&
           !aliases.str().empty();
}

Cs_Constraint_TNM* SEngine::GetTNM(const StringBase& name) {
    if (!constraintsEngine_)
        return nullptr;
    const TimingIndex* index = Index();
    // On the index path this stays empty until the alias step needs every TNM; on the other path
    // it is filled once and reused by that step.
    Cs_ConstraintCollection tnms;
    // Collects the groups placed on the name, then picks among all TNMs one named like the name or
    // labelled with one of those groups, preferring a UCF source. The emptiness test only saves
    // the hash lookups.
    const auto labelledOrOn = [&](const Cs_ConstraintCollection& onNet) {
        const auto groups = GroupsOn(tnms, onNet, name);
        return PreferUcf<Cs_Constraint_TNM>(tnms, [&](const Cs_Constraint_TNM* t) {
            return Same(t->GetName(), name) ||
                   (!groups.empty() && groups.count(TimingIndex::Key(t->GetName())) > 0);
        });
    };
    if (index) {
        // With an index, the name and its instance and pattern groups are answered by hash lookups
        // instead of a pass.
        if (Cs_Constraint_TNM* found = index->FindTNM(name.str()))
            return found;
    } else {
        tnms = OfType(Cs_Constraint_TNM::Type());
        // With no net TNMs, only the groups whose type-name targets select the name count.
        if (Cs_Constraint_TNM* found = labelledOrOn({}))
            return found;
    }
    // A net may be in a group under another of its names; only the constraints engine knows
    // them, so it is asked once the name itself found nothing, and only for a net that has
    // other names: its pass over every constraint would make each miss cost the design's size.
    if (!HasOtherNames(name))
        return nullptr;
    const Cs_ConstraintCollection onNet =
        constraintsEngine_->CollectNetConstraints(name, Cs_Constraint_TNM::Type(), false, nullptr);
    // No TNM sits on any name of the net, so no group can hold it, and the pass over every TNM is
    // skipped.
    if (onNet.Items().empty())
        return nullptr;
    // The index answered the first part without collecting TNMs, so they are gathered now for the
    // membership test.
    if (index)
        tnms = OfType(Cs_Constraint_TNM::Type());
    return labelledOrOn(onNet);
}

bool SEngine::MatchTNMInst(const StringBase& tnm, const StringBase& instance) {
    if (!constraintsEngine_)
        return false;
    // The instance key is made once, outside the loop, so it is not remade for each TNM.
    const std::string instanceKey = GroupLookups::Key(instance.str());
    for (const Cs_Constraint* t : OfType(Cs_Constraint_TNM::Type())) {
        const char* match = MatchNameOf(t->GetTargetResSpec());
        // The TNM's name is compared without regard to case, and its target must select the
        // instance. Any one such TNM suffices.
        if (Same(t->GetName(), tnm) && GroupLookups::TargetSelects(match, instanceKey))
            return true;
    }
    return false;
}

Cs_Constraint_Period* SEngine::GetGlobalPeriod(const StringBase& clock) {
    if (!constraintsEngine_)
        return nullptr;
    // Finding the clock's TNM counts as this lookup: one call passes over the constraints at
    // most twice and never builds the index on its own.
    const Cs_Constraint_TNM* tnm = Self().GetTNM(clock);
    if (!tnm)
        return nullptr;
    // An index built earlier in this revision answers at once; otherwise one pass over the periods
    // follows the TNM lookup.
    if (const TimingIndex* index = BuiltIndex())
        return index->FindPeriod(tnm->GetName());
    const StringBase group(tnm->GetName());
    return PreferUcf<Cs_Constraint_Period>(
        OfType(Cs_Constraint_Period::Type()), [&](const Cs_Constraint_Period* p) {
            // A period counts only when it is not derived and its target is a constraint spec
            // naming the clock's group. The index applies the same filter when it is built, so
            // both paths agree.
            const auto* target = dynamic_cast<const Cs_ResSpec_Constraint*>(p->GetTargetResSpec());
            return !SUtility::IsDerivedConstraint(p) && target &&
                   Same(target->GetConstraintName(), group);
        });
}

Cs_Constraint_Offset* SEngine::GlobalOffset(const StringBase& clock, int direction) {
    if (!constraintsEngine_)
        return nullptr;
    // Unlike the period lookup, this builds the index when none exists, so repeated calls share
    // one build per revision.
    if (const TimingIndex* index = Index())
        return index->FindGlobalOffset(clock.c_str(), direction);
    return PreferUcf<Cs_Constraint_Offset>(
        OfType(Cs_Constraint_Offset::Type()), [&](const Cs_Constraint_Offset* o) {
            const char* match = MatchNameOf(o->GetClockResSpec());
            // These are the same conditions the index uses when it keys offsets, so the fallback
            // answers as the index would.
            return !SUtility::IsDerivedConstraint(o) &&
                   Cs_ResolutionHelper::ResolvesTo(o, Cs_ResolutionTypes::GLOBAL) &&
                   o->GetDirection() == direction && match && Same(match, clock);
        });
}

Cs_Constraint_Offset* SEngine::GetGlobalOffsetIn(const StringBase& clock) {
    return GlobalOffset(clock, Cs_Constraint_Offset::IN);
}

Cs_Constraint_Offset* SEngine::GetGlobalOffsetOut(const StringBase& clock) {
    return GlobalOffset(clock, Cs_Constraint_Offset::OUT);
}

Cs_Constraint_Offset* SEngine::PortOffset(const StringBase& port, int direction) const {
    if (!constraintsEngine_)
        return nullptr;
    // Only offsets the constraints engine places on the port's net are tested. The first
    // non-derived one in the requested direction is returned, with no preference for a UCF source.
    for (Cs_Constraint* c : constraintsEngine_->CollectNetConstraints(
             port, Cs_Constraint_Offset::Type(), false, nullptr)) {
        auto* o = dynamic_cast<Cs_Constraint_Offset*>(c);
        if (o && !SUtility::IsDerivedConstraint(o) && o->GetDirection() == direction)
            return o;
    }
    return nullptr;
}

Cs_Constraint_Offset* SEngine::GetPortOffsetIn(const StringBase& port) {
    return PortOffset(port, Cs_Constraint_Offset::IN);
}

Cs_Constraint_Offset* SEngine::GetPortOffsetOut(const StringBase& port) {
    return PortOffset(port, Cs_Constraint_Offset::OUT);
}

Cs_Constraint_Offset* SEngine::GroupOffset(const StringBase& instance, int direction) const {
    if (!constraintsEngine_)
        return nullptr;
    // The groups on the instance come from TNM targets that select it and from TNMs the engine
    // finds on it under any name.
    const auto groups = GroupsOn(OfType(Cs_Constraint_TNM::Type()),
                                 constraintsEngine_->CollectNetConstraints(
                                     instance, Cs_Constraint_TNM::Type(), false, nullptr),
                                 instance);
    // An instance in no group cannot be named by a group offset, so the pass over the offsets is
    // skipped.
    if (groups.empty())
        return nullptr;
    // The first offset in collection order wins, with no preference for a UCF source. For example,
    // instance "u1/reg" selected by TNM "grp" matches an IN offset targeting "GRP", because both
    // names are lower-cased.
    for (Cs_Constraint* c : OfType(Cs_Constraint_Offset::Type())) {
        auto* o = dynamic_cast<Cs_Constraint_Offset*>(c);
        if (!o || !Cs_ResolutionHelper::ResolvesTo(o, Cs_ResolutionTypes::CONSTRAINT))
            continue;
        const auto* target = dynamic_cast<const Cs_ResSpec_Constraint*>(o->GetTargetResSpec());
        if (target && o->GetDirection() == direction &&
            groups.count(TimingIndex::Key(target->GetConstraintName())) > 0)
            return o;
    }
    return nullptr;
}

Cs_Constraint_Offset* SEngine::GetGroupOffsetIn(const StringBase& instance) {
    return GroupOffset(instance, Cs_Constraint_Offset::IN);
}

Cs_Constraint_Offset* SEngine::GetGroupOffsetOut(const StringBase& instance) {
    return GroupOffset(instance, Cs_Constraint_Offset::OUT);
}

Cs_Constraint_MaxDelay* SEngine::GetPadToPad(const StringBase& name) {
    if (!constraintsEngine_)
        return nullptr;
    // The name is passed as the only entry of the selection list, which narrows the max-delay
    // collection.
    auto selection = CommonI::RefCountPtr<UtilI::IStringContainer>::Adopt(new StringContainer);
    selection->Add(name);
    for (Cs_Constraint* c : constraintsEngine_->CollectConstraintsOfType(
             Cs_Constraint_MaxDelay::Type(), false, selection)) {
        auto* delay = dynamic_cast<Cs_Constraint_MaxDelay*>(c);
        const auto* path =
            delay ? dynamic_cast<const Cs_ResSpec_Path*>(c->GetTargetResSpec()) : nullptr;
        // A delay counts only when its target is a path with both ends given.
        if (!path || !path->GetFromResSpec() || !path->GetToResSpec())
            continue;
        const auto* from = dynamic_cast<const Cs_ResSpec_TypeName*>(path->GetFromResSpec());
        const auto* to = dynamic_cast<const Cs_ResSpec_TypeName*>(path->GetToResSpec());
        // Both ends must be type-name specs whose design object type is PADS, with case ignored.
        if (from && to && Same(from->GetDesObjTypeName(), "PADS") &&
            Same(to->GetDesObjTypeName(), "PADS"))
            return delay;
    }
    return nullptr;
}

Cs_Constraint* SEngine::GetConstraint(const StringBase& text) {
    if (!constraintsEngine_)
        return nullptr;
    // The text index is kept per constraints revision and built from every constraint the first
    // time it is asked for.
    const ConstraintTextIndex* index = textIndex_.Get(constraintsEngine_->GetRevision(), [this] {
        return std::make_unique<ConstraintTextIndex>(
            constraintsEngine_->CollectConstraints(false, nullptr));
    });
    if (index)
        return index->Find(text.str());
    // The pass compares by the index's keys, so both answer alike.
    const std::string key = ConstraintTextIndex::Key(text.str());
    const Cs_ConstraintCollection all = constraintsEngine_->CollectConstraints(false, nullptr);
    // Every constraint is tried by its canonical key before any is tried by its source key, so a
    // canonical match wins over an earlier constraint that matches only by its source text.
    for (Cs_Constraint* c : all)
        if (ConstraintTextIndex::CanonicalKey(*c) == key)
            return c;
    for (Cs_Constraint* c : all)
        if (ConstraintTextIndex::SourceKey(*c) == key)
            return c;
    return nullptr;
}

Cs_Constraint_Unsupported* SEngine::GetInitConstraint(const StringBase& block,
                                                      const StringBase& kind) {
    if (!constraintsEngine_)
        return nullptr;
    // "REG_MEM" in any case asks for an INIT or INIT_ constraint; any other kind asks for an
    // INITP_ one.
    const bool wantRegMem = Same("REG_MEM", kind);
    for (Cs_Constraint* c : OfType(Cs_Constraint_Unsupported::Type())) {
        auto* init = dynamic_cast<Cs_Constraint_Unsupported*>(c);
        const char* match = MatchNameOf(c->GetTargetResSpec());
        // The block must equal the target's type-name match name; a constraint with any other
        // target is skipped.
        if (init && SUtility::IsUnsupportedInit(c) && match && Same(match, block) &&
            SUtility::IsRegMemInit(init) == wantRegMem)
            return init;
    }
    return nullptr;
}

StringBase SEngine::GetConstraintSource(const Cs_Constraint* constraint) {
    // A missing engine, constraint, source info or file gives an empty string.
    if (!constraintsEngine_ || !constraint || !constraint->GetSourceInfo())
        return {};
    const Cs_SourceFile* file = constraint->GetSourceInfo()->GetSourceFile();
    if (!file)
        return {};
    const Port::FileName name(file->GetFile());
    StringBase result = name.GetBase();
    // The file name keeps the dot before its extension.
    if (name.HasExtension()) {
        result += ".";
        result += name.GetExtension();
    }
    return result;
}

bool SEngine::IsEnabledConstraint(Cs_Constraint* constraint) {
    // A null constraint counts as disabled.
    return constraint && constraint->IsEnabled();
}

} // namespace Engine
} // namespace VorC
