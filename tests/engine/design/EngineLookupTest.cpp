// The engine's constraint lookups: the cases that fix their tie-breaks, and agreement with a
// plain transcription of the lookups (every TNM tested against every other) on many random
// designs.
#include "EngineDoubles.h"
#include "EngineTestSupport.h"

#include "VorC/Engine/SUtility.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace VorT;
template <class T> using Ref = CommonI::RefCountPtr<T>;

// Compares through Port::StringBase with CT_NOCASE and treats only a zero result as equal, so "G1"
// and "g1" are the same name, as are "clk" and "CLK".
bool Same(const char* a, const char* b) {
    return Port::StringBase<char>(a).Compare(b, Port::CT_NOCASE) == 0;
}

// A null instance leaves the TNM with no target at all, so Reference::Match gives nullptr for it
// and MatchTNMInst can never match it by instance.
std::unique_ptr<Cs_Constraint_TNM> Tnm(const char* group, const char* instance) {
    std::unique_ptr<Cs_ResSpec> target;
    if (instance)
        target = std::make_unique<Cs_ResSpec_TypeName>("INST", Cs_ResSpec_TypeName::INST, instance);
    return std::make_unique<Cs_Constraint_TNM>(group, std::move(target));
}

// A null group leaves the offset without a target, which is how the random designs make global
// offsets; a group name becomes a Cs_ResSpec_Constraint naming that group. The clock is always set
// as a NET type name.
std::unique_ptr<Cs_Constraint_Offset> Offset(Cs_Constraint_Offset::DIRECTION direction,
                                             const char* group, const char* clock) {
    std::unique_ptr<Cs_ResSpec> target;
    if (group)
        target = std::make_unique<Cs_ResSpec_Constraint>(group);
    auto offset = std::make_unique<Cs_Constraint_Offset>(direction, std::move(target));
    offset->SetClockResSpec("NET", Cs_ResSpec_TypeName::NET, clock);
    return offset;
}

// --- the plain transcription -----------------------------------------------------------

struct Reference {
    // Kept in the order the fake engine held them; the tie-breaks below depend on that order,
    // because a later non-UCF candidate overwrites an earlier one.
    std::vector<Cs_Constraint*> all;

    // Compares the addresses of the type objects, so only constraints whose GetType is exactly
    // T::Type() are taken; this is what makes the static_cast sound.
    template <class T> std::vector<T*> Of() const {
        std::vector<T*> out;
        for (Cs_Constraint* c : all)
            if (&c->GetType() == &T::Type())
                out.push_back(static_cast<T*>(c));
        return out;
    }
    // Constraints whose source info reports type 2 are skipped by the period and global offset
    // lookups, but not by GetTNM, MatchTNMInst or GroupOffset.
    static bool Derived(const Cs_Constraint* c) { return c->GetSourceInfo()->GetSourceType() == 2; }
    // Only type-name resource specs carry a match name; any other kind gives nullptr, and so does
    // a missing spec, because dynamic_cast of a null pointer is null.
    static const char* Match(const Cs_ResSpec* s) {
        auto* t = dynamic_cast<const Cs_ResSpec_TypeName*>(s);
        return t ? t->GetMatchName() : nullptr;
    }
    // True when some TNM has the group's name and targets a type name equal to instance, both
    // compared without case. The first Match call keeps Same from being given a null pointer.
    // Names are compared whole, with no pattern matching.
    bool MatchTNMInst(const char* group, const char* instance) const {
        for (auto* t : Of<Cs_Constraint_TNM>())
            if (Same(t->GetName(), group) && Match(t->GetTargetResSpec()) &&
                Same(Match(t->GetTargetResSpec()), instance))
                return true;
        return false;
    }
    // A TNM qualifies if its own name equals name, or if some TNM with the same group name targets
    // name as an instance. The first qualifying TNM from a UCF source returns at once; otherwise
    // the last qualifying one wins. Example: with [g0 from a netlist targeting clk, g0 from a UCF
    // file with no target], a lookup of "clk" makes the first a candidate. The second also
    // qualifies, because MatchTNMInst("g0", "clk") finds the first TNM, and it is returned because
    // it comes from UCF.
    Cs_Constraint_TNM* GetTNM(const char* name) const {
        Cs_Constraint_TNM* candidate = nullptr;
        for (auto* t : Of<Cs_Constraint_TNM>())
            if (Same(t->GetName(), name) || MatchTNMInst(t->GetName(), name)) {
                if (VorC::Engine::SUtility::IsConstraintFromUcfSource(t))
                    return t;
                candidate = t;
            }
        return candidate;
    }
    // A clock name is first resolved to a TNM. If none is found there is no period, even when some
    // PERIOD happens to name the clock directly.
    Cs_Constraint_Period* GetGlobalPeriod(const char* clock) const {
        Cs_Constraint_TNM* tnm = GetTNM(clock);
        if (!tnm)
            return nullptr;
        Cs_Constraint_Period* candidate = nullptr;
        for (auto* p : Of<Cs_Constraint_Period>()) {
            auto* target = dynamic_cast<const Cs_ResSpec_Constraint*>(p->GetTargetResSpec());
            // Only non-derived periods whose target is a constraint reference to the resolved
            // TNM's name count. The tie-break is the same as in GetTNM.
            if (Derived(p) || !target || !Same(target->GetConstraintName(), tnm->GetName()))
                continue;
            if (VorC::Engine::SUtility::IsConstraintFromUcfSource(p))
                return p;
            candidate = p;
        }
        return candidate;
    }
    // The test passes 0 for the In lookup and 1 for the Out lookup. Only offsets that resolve to
    // GLOBAL count. Clocks compare without case, so an offset on "CLK" answers "clk".
    Cs_Constraint_Offset* GlobalOffset(const char* clock, int direction) const {
        Cs_Constraint_Offset* candidate = nullptr;
        for (auto* o : Of<Cs_Constraint_Offset>()) {
            if (Derived(o) || !Cs_ResolutionHelper::ResolvesTo(o, Cs_ResolutionTypes::GLOBAL) ||
                o->GetDirection() != direction || !Match(o->GetClockResSpec()) ||
                !Same(Match(o->GetClockResSpec()), clock))
                continue;
            if (VorC::Engine::SUtility::IsConstraintFromUcfSource(o))
                return o;
            candidate = o;
        }
        return candidate;
    }
    // Derived offsets are not left out and UCF sources get no preference: the first qualifying
    // offset in hold order is returned.
    Cs_Constraint_Offset* GroupOffset(const char* instance, int direction) const {
        for (auto* o : Of<Cs_Constraint_Offset>()) {
            if (!Cs_ResolutionHelper::ResolvesTo(o, Cs_ResolutionTypes::CONSTRAINT))
                continue;
            auto* target = dynamic_cast<const Cs_ResSpec_Constraint*>(o->GetTargetResSpec());
            if (target && o->GetDirection() == direction &&
                MatchTNMInst(target->GetConstraintName(), instance))
                return o;
        }
        return nullptr;
    }
};

// --- random designs -----------------------------------------------------------------------

const char* const kGroups[] = {"g0", "g1", "G1", "g2", "clk"};
// Groups and instances share "clk" and "g0", so one name can qualify both as a group name and as
// an instance. The case variants "G1" and "I1" exercise case-insensitive ties.
const char* const kInstances[] = {"i0", "i1", "I1", "clk", "g0"};
// "clk" and "CLK" are the same clock without case; "c1" is distinct from both.
const char* const kClocks[] = {"clk", "CLK", "c1"};

// Pairs a file name with a source kind. The table holds two spellings of a UCF file name and empty
// file names, so UCF preference cannot depend on the exact file text alone.
struct Source {
    const char* file;
    Cs_ConstraintSourceInfo::SRC_TYPE kind;
};
const Source kSources[] = {{"top.ucf", Cs_ConstraintSourceInfo::SRC_UCF},
                           {"TOP.UCF", Cs_ConstraintSourceInfo::SRC_UCF},
                           {"top.ncf", Cs_ConstraintSourceInfo::SRC_NETLIST},
                           {"", Cs_ConstraintSourceInfo::SRC_NETLIST},
                           {"", Cs_ConstraintSourceInfo::SRC_DERIVED}};

// Draws a uniform index in [0, count - 1], so count must be at least 1. PICK uses std::size, so it
// takes only real arrays, not pointers.
template <class T> T Pick(std::mt19937& random, const T* items, std::size_t count) {
    return items[std::uniform_int_distribution<std::size_t>(0, count - 1)(random)];
}
#define PICK(random, items) Pick(random, items, std::size(items))

// Makes 0 to 24 constraints, so empty designs occur. Kinds 0 and 1 make TNMs, so TNMs are about
// half of all constraints and periods and offsets a quarter each. Every constraint the fake holds
// is appended to the reference, so both see the same set in the same order.
void MakeRandomDesign(std::mt19937& random, FakeConstraintsEngine& ece, Reference& reference) {
    const int count = std::uniform_int_distribution<int>(0, 24)(random);
    for (int i = 0; i < count; ++i) {
        const Source source = PICK(random, kSources);
        Cs_Constraint* made = nullptr;
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
        case 1: {
            // A draw from 1 to 5 out of 0 to 5 gives a target, so about five TNMs in six have an
            // instance.
            const bool hasTarget = std::uniform_int_distribution<int>(0, 5)(random) > 0;
            made =
                ece.Hold(Tnm(PICK(random, kGroups), hasTarget ? PICK(random, kInstances) : nullptr),
                         source.file, source.kind);
            break;
        }
        case 2:
            made = ece.Hold(std::make_unique<Cs_Constraint_Period>("TS", PICK(random, kGroups)),
                            source.file, source.kind);
            break;
        default: {
            const auto direction = std::uniform_int_distribution<int>(0, 1)(random)
                                       ? Cs_Constraint_Offset::IN
                                       : Cs_Constraint_Offset::OUT;
            // A global offset gets no target group; otherwise the offset targets a randomly picked
            // group.
            const bool global = std::uniform_int_distribution<int>(0, 1)(random) != 0;
            made = ece.Hold(
                Offset(direction, global ? nullptr : PICK(random, kGroups), PICK(random, kClocks)),
                source.file, source.kind);
        }
        }
        // Keeps the pointer the fake engine returned, so the EXPECT_EQ comparisons below are
        // identity checks.
        reference.all.push_back(made);
    }
}

// At revision 0 every lookup passes over the constraints; at a revision, lookups after the
// first answer from the engine's index.
TEST(EngineLookups, AgreeWithThePlainTranscriptionOnRandomDesigns) {
    // The fixed seed makes every design reproducible; SCOPED_TRACE names the design and the name
    // of any failure.
    std::mt19937 random(20261207);
    for (int design = 0; design < 800; ++design) {
        FakeConstraintsEngine ece;
        // Even designs stay at revision 0 and odd ones at revision 1, so the direct pass and the
        // index are each checked on half the designs.
        ece.revision = design % 2;
        Reference reference;
        MakeRandomDesign(random, ece, reference);
        // A fresh engine for each design, so no index built for one design can answer for the
        // next.
        auto engine = Factory()->CreateEngine();
        engine->SetExpandedConstraintsEngine(Ref<CitI::IInterface>(&ece));
        // The names include ones that exist only as groups, only as instances or as both, a case
        // variant, a clock and "none", which matches nothing.
        for (const char* name : {"g0", "G1", "g2", "i0", "i1", "clk", "c1", "none"}) {
            SCOPED_TRACE("design " + std::to_string(design) + " name " + name);
            EXPECT_EQ(engine->GetTNM(name), reference.GetTNM(name));
            EXPECT_EQ(engine->GetGlobalPeriod(name), reference.GetGlobalPeriod(name));
            EXPECT_EQ(engine->GetGlobalOffsetIn(name), reference.GlobalOffset(name, 0));
            EXPECT_EQ(engine->GetGlobalOffsetOut(name), reference.GlobalOffset(name, 1));
            EXPECT_EQ(engine->GetGroupOffsetIn(name), reference.GroupOffset(name, 0));
            EXPECT_EQ(engine->GetGroupOffsetOut(name), reference.GroupOffset(name, 1));
            for (const char* group : {"g0", "g1", "clk"})
                EXPECT_EQ(engine->MatchTNMInst(group, name), reference.MatchTNMInst(group, name));
        }
    }
}

TEST(EngineLookups, AChangedRevisionOrEngineIsAnsweredAfresh) {
    FakeConstraintsEngine ece, other;
    ece.revision = other.revision = 1;
    auto* tnm = ece.Hold(Tnm("clk_grp", "clk"));
    auto* period = ece.Hold(std::make_unique<Cs_Constraint_Period>("TS", "clk_grp"));
    auto* offset = ece.Hold(Offset(Cs_Constraint_Offset::IN, nullptr, "CLK"));
    auto engine = Factory()->CreateEngine();
    engine->SetExpandedConstraintsEngine(Ref<CitI::IInterface>(&ece));
    // A first lookup passes over the constraints, the second builds the index of TNMs, PERIODs
    // and OFFSETs, the third uses it; so does a lookup of another kind.
    for (const std::size_t passes : {2u, 3u, 0u}) {
        // Cleared before each lookup, so the size afterwards counts only that lookup's calls into
        // the fake engine.
        ece.calls.clear();
        EXPECT_EQ(engine->GetGlobalPeriod("clk"), period);
        EXPECT_EQ(ece.calls.size(), passes);
    }
    // Both offset directions answer from the index already built, with no calls. Out gives null
    // because only an IN offset is held.
    ece.calls.clear();
    EXPECT_EQ(engine->GetGlobalOffsetIn("clk"), offset);
    EXPECT_EQ(engine->GetGlobalOffsetOut("clk"), nullptr);
    EXPECT_EQ(ece.calls.size(), 0u);
    // After the rename, "clk" still resolves to this TNM through its instance, but the period
    // targets "clk_grp", not "renamed", so the period lookup gives null once the new revision is
    // seen.
    tnm->SetName("renamed");
    ece.revision = 2;
    EXPECT_EQ(engine->GetGlobalPeriod("clk"), nullptr);
    // Found by its new name compared without case, while the old group name is gone.
    EXPECT_EQ(engine->GetTNM("RENAMED"), tnm);
    EXPECT_EQ(engine->GetTNM("clk_grp"), nullptr);
    // The other engine holds nothing. Although it is at the same revision, nothing from the first
    // engine's index is reused.
    engine->SetExpandedConstraintsEngine(Ref<CitI::IInterface>(&other));
    EXPECT_EQ(engine->GetTNM("renamed"), nullptr);
}

// The UCF period is held in the middle. Without it, the netlist period held last would win as the
// last candidate.
TEST(EngineLookups, APeriodFromAUcfFileWinsWhateverItsPlace) {
    FakeConstraintsEngine ece;
    ece.Hold(Tnm("clk_grp", "clk"));
    auto* other = ece.Hold(std::make_unique<Cs_Constraint_Period>("TS_a", "clk_grp"), "");
    auto* ucf = ece.Hold(std::make_unique<Cs_Constraint_Period>("TS_b", "clk_grp"), "dir/top.ucf");
    auto* later = ece.Hold(std::make_unique<Cs_Constraint_Period>("TS_c", "clk_grp"), "top.ncf",
                           Cs_ConstraintSourceInfo::SRC_NETLIST);
    auto engine = Factory()->CreateEngine();
    engine->SetExpandedConstraintsEngine(Ref<CitI::IInterface>(&ece));
    EXPECT_EQ(engine->GetGlobalPeriod("clk"), ucf);
    // The source is reported without its directory: "dir/top.ucf" becomes "top.ucf".
    EXPECT_EQ(engine->GetConstraintSource(ucf).str(), "top.ucf");
    EXPECT_EQ(engine->GetConstraintSource(other).str(), "");
    EXPECT_EQ(engine->GetConstraintSource(later).str(), "top.ncf");
}

TEST(EngineLookups, ConstraintsByTextInitsAndPadToPad) {
    FakeConstraintsEngine ece;
    // Held with its own source text, which the lookup by text below also accepts.
    auto* loc = ece.Hold(
        std::make_unique<Cs_Constraint_Unsupported>(
            "NET", std::make_unique<Cs_ResSpec_TypeName>("NET", Cs_ResSpec_TypeName::NET, "clk"),
            "LOC", "\"P80\"", true),
        "top.ucf", Cs_ConstraintSourceInfo::SRC_UCF, "NET clk LOC=P80;");
    // Builds a fresh resource spec on each call, because each constraint takes ownership of its
    // own spec.
    auto inst = [] {
        return std::make_unique<Cs_ResSpec_TypeName>("INST", Cs_ResSpec_TypeName::INST, "ram");
    };
    // INIT_00 is the one answered for REG_MEM and INITP_00 the one answered for PARITY, by the
    // checks after the loop.
    auto* data =
        ece.Hold(std::make_unique<Cs_Constraint_Unsupported>("INST", inst(), "INIT_00", "1", true));
    auto* parity = ece.Hold(
        std::make_unique<Cs_Constraint_Unsupported>("INST", inst(), "INITP_00", "1", true));
    // A pads group with an empty match name, used for both ends of the path.
    auto pads = [] {
        return std::make_unique<Cs_ResSpec_TypeName>("PADS", Cs_ResSpec_TypeName::GROUP, "");
    };
    auto* p2p = ece.Hold(std::make_unique<Cs_Constraint_MaxDelay>(
        "TS_P2P", std::make_unique<Cs_ResSpec_Path>(pads(), std::vector<std::string>{}, pads())));
    auto engine = Factory()->CreateEngine();
    engine->SetExpandedConstraintsEngine(Ref<CitI::IInterface>(&ece));

    // At revision 0 each lookup passes over the constraints; at revision 1 the text index
    // answers from the second lookup on, and must answer the same.
    const std::string formatted = loc->GetFormattedString("UCF");
    for (const std::uint64_t revision : {0u, 1u}) {
        ece.revision = revision;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("revision " + std::to_string(revision) + " round " +
                         std::to_string(round));
            EXPECT_EQ(engine->GetConstraint(formatted.c_str()), loc);
            // The formatted text without its last character still finds the same constraint.
            EXPECT_EQ(engine->GetConstraint(formatted.substr(0, formatted.size() - 1).c_str()),
                      loc);
            // Matches the held source text, which differs from the formatted string, compared
            // without case.
            EXPECT_EQ(engine->GetConstraint("net CLK loc=P80"), loc) << "by its source text";
            // A different value is a different constraint.
            EXPECT_EQ(engine->GetConstraint("NET clk LOC=P81"), nullptr);
            // What does not change the meaning does not count.
            for (const char* same : {"NET   \"clk\"\tLOC = \"P80\" ;", "net clk loc = p80",
                                     "NET \"clk\" LOC=P80;", "  NET clk\r\n  LOC = P80  "})
                EXPECT_EQ(engine->GetConstraint(same), loc) << same;
            // A space inside the name or the value, or an extra attribute, changes the meaning, so
            // nothing is found.
            for (const char* other : {"NET \"c lk\" LOC = P80", "NET clk LOC = P80 | SLEW = FAST",
                                      "NET clk LOC = P8 0"})
                EXPECT_EQ(engine->GetConstraint(other), nullptr) << other;
            EXPECT_EQ(engine->GetConstraint(p2p->GetFormattedString("UCF").c_str()), p2p);
        }
    }
    // The init lookups, the pad-to-pad lookup and the enabled check run once at revision 1.
    EXPECT_EQ(engine->GetInitConstraint("ram", "REG_MEM"), data);
    EXPECT_EQ(engine->GetInitConstraint("ram", "PARITY"), parity);
    EXPECT_EQ(engine->GetInitConstraint("rom", "REG_MEM"), nullptr);
    EXPECT_EQ(engine->GetPadToPad("TS_P2P"), p2p);
    EXPECT_TRUE(engine->IsEnabledConstraint(loc));
}

// Only a path from pads to pads is a pad-to-pad delay: both ends are checked.
TEST(EngineLookups, PadToPadNeedsPadsAtBothEnds) {
    struct Row {
        // Each pair gives the ends of one MAXDELAY path, and all the delays in a row share the
        // name TS_P2P.
        std::vector<std::pair<const char*, const char*>> delays; // from, to; null: a TIMESPEC
        int found;                                               // index of the answer; -1: none
    };
    const Row rows[] = {
        {{{"PADS", "PADS"}}, 0},   {{{"pads", "Pads"}}, 0},
        {{{"PADS", "FFS"}}, -1},   {{{"FFS", "PADS"}}, -1},
        {{{"FFS", "FFS"}}, -1},    {{{"PADS", nullptr}}, -1},
        {{{nullptr, "PADS"}}, -1}, {{{"PADS", "FFS"}, {"FFS", "PADS"}, {"PADS", "PADS"}}, 2},
    };
    // A null end becomes a reference to another timespec instead of a type-name group. The group
    // type names compare without case, so "pads" and "Pads" both count.
    auto end = [](const char* typeName) -> std::unique_ptr<Cs_ResSpec> {
        if (!typeName)
            return std::make_unique<Cs_ResSpec_Constraint>("TS_OTHER");
        return std::make_unique<Cs_ResSpec_TypeName>(typeName, Cs_ResSpec_TypeName::GROUP, "");
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        FakeConstraintsEngine ece;
        std::vector<Cs_Constraint_MaxDelay*> held;
        for (const auto& [from, to] : rows[r].delays)
            held.push_back(ece.Hold(std::make_unique<Cs_Constraint_MaxDelay>(
                "TS_P2P", std::make_unique<Cs_ResSpec_Path>(end(from), std::vector<std::string>{},
                                                            end(to)))));
        auto engine = Factory()->CreateEngine();
        engine->SetExpandedConstraintsEngine(Ref<CitI::IInterface>(&ece));
        // In the last row all three delays share the name, but only the third has pads at both
        // ends, so it is the answer rather than the first delay by name.
        EXPECT_EQ(engine->GetPadToPad("TS_P2P"), rows[r].found < 0 ? nullptr : held[rows[r].found])
            << "row " << r;
    }
}

// Groups made by patterns and by either bit spelling hold the objects the reader matches, both
// when a lookup passes over the constraints (revision 0) and when it answers from the index.
TEST(EngineLookups, GroupsMadeByPatternsAndEitherBitSpellingHoldTheirObjects) {
    for (const std::uint64_t revision : {0u, 1u}) {
        FakeConstraintsEngine ece;
        ece.revision = revision;
        // The test expects "cl?" to match "clk" and "CLK" but not "clock".
        auto* clock = ece.Hold(NetTnm("clk_grp", "cl?"));
        auto* period = ece.Hold(std::make_unique<Cs_Constraint_Period>("TS_clk", "clk_grp"));
        // The test expects "bus<*>" to match a bit written with either brackets, such as "bus[2]"
        // or "bus[12]", but not the bare "bus".
        auto* bus = ece.Hold(Tnm("bus_grp", "bus<*>"));
        // The test expects "reg[3]" to match "reg<3>" but neither "reg<4>" nor "reg<30>", so the
        // bit index is compared whole.
        auto* bit = ece.Hold(Tnm("bit_grp", "reg[3]"));
        auto* in = ece.Hold(Offset(Cs_Constraint_Offset::IN, "bus_grp", "clk"));
        auto* out = ece.Hold(Offset(Cs_Constraint_Offset::OUT, "bit_grp", "clk"));
        auto engine = Factory()->CreateEngine();
        engine->SetExpandedConstraintsEngine(Ref<CitI::IInterface>(&ece));
        // Three rounds: the pass, the index build, the index.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("revision " + std::to_string(revision) + " round " +
                         std::to_string(round));
            EXPECT_EQ(engine->GetTNM("clk"), clock);
            EXPECT_EQ(engine->GetGlobalPeriod("clk"), period);
            EXPECT_EQ(engine->GetGlobalPeriod("CLK"), period) << "names compare without case";
            EXPECT_EQ(engine->GetGlobalPeriod("clock"), nullptr);
            EXPECT_EQ(engine->GetTNM("bus[2]"), bus);
            EXPECT_EQ(engine->GetGroupOffsetIn("bus<2>"), in);
            EXPECT_EQ(engine->GetGroupOffsetIn("bus[12]"), in);
            EXPECT_EQ(engine->GetGroupOffsetIn("bus"), nullptr);
            EXPECT_EQ(engine->GetTNM("reg<3>"), bit);
            EXPECT_EQ(engine->GetGroupOffsetOut("reg<3>"), out);
            EXPECT_EQ(engine->GetGroupOffsetOut("reg[3]"), out);
            EXPECT_EQ(engine->GetGroupOffsetOut("reg<4>"), nullptr);
            EXPECT_TRUE(engine->MatchTNMInst("bus_grp", "bus[0]"));
            EXPECT_TRUE(engine->MatchTNMInst("bit_grp", "reg<3>"));
            EXPECT_FALSE(engine->MatchTNMInst("bit_grp", "reg<30>"));
        }
    }
}

} // namespace
