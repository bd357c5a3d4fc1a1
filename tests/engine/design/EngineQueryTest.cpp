// The engine's state and design-name and collection queries, against recording doubles.
#include "EngineDoubles.h"
#include "EngineTestSupport.h"

#include "VorI/Engine/IExtendable.h"
#include "VorI/Engine/IModelManipulator.h"

#include <gtest/gtest.h>

namespace {

using namespace VorT;
using VorI::Engine::IEngine;
template <class T> using Ref = CommonI::RefCountPtr<T>;
using Strings = Ref<const VorI::Engine::IStringArray>;

// Wraps a double that lives on the stack in a counted reference, for the attaching calls.
Ref<CitI::IInterface> View(CitI::IInterface* p) {
    return Ref<CitI::IInterface>(p);
}

TEST(Engine, AttachingKeepsOnlyComponentsOfTheRightInterface) {
    auto engine = Factory()->CreateEngine();
    FakeConstraintsEngine ece;
    FakeNetlistEngine ene;
    // The call reports 1 here, and again below where the component does not fit and the field is
    // cleared.
    EXPECT_EQ(engine->SetExpandedConstraintsEngine(View(&ece)), 1);
    EXPECT_EQ(engine->GetExpandedConstraintsEngine().get(), static_cast<CitI::IInterface*>(&ece));
    // A netlist engine does not answer the constraints engine's interface: the field clears.
    EXPECT_EQ(engine->SetExpandedConstraintsEngine(View(&ene)), 1);
    EXPECT_FALSE(engine->GetExpandedConstraintsEngine());
    // After the mismatched attach, the engine keeps no count on the first double.
    EXPECT_EQ(ece.Count().Count(), 0);

    EXPECT_EQ(engine->SetModifiedFlag(true), 1);
    EXPECT_TRUE(engine->IsModified());
    // Only the call made while attached reaches the double: setting the flag before attaching left
    // no record.
    engine->SetExpandedConstraintsEngine(View(&ece));
    engine->SetModifiedFlag(false);
    EXPECT_EQ(ece.calls, std::vector<std::string>{"SetModified 0"});
    // Detached before the stack doubles go out of scope.
    engine->SetExpandedConstraintsEngine(nullptr);
}

TEST(Engine, WithoutComponentsEveryQueryGivesAnEmptyAnswer) {
    auto engine = Factory()->CreateEngine();
    EXPECT_EQ(engine->GetNetNames("", "", "")->Size(), 0);
    EXPECT_EQ(engine->GetBlockNames("", "", "")->Size(), 0);
    EXPECT_EQ(engine->GetNetNamesWithProperty("", "", "", "P", nullptr)->Size(), 0);
    EXPECT_EQ(engine->GetBlockNamesWithProperty("", "", "", "P", nullptr)->Size(), 0);
    EXPECT_EQ(engine->FindBlocks(0, "", "", 0, "")->Size(), 0);
    // Asserted first because the lines below dereference collection results.
    ASSERT_TRUE(engine->GetAllConstraints(nullptr, false));
    EXPECT_EQ(engine->GetAllConstraints(&Cs_Constraint_TNM::Type(), nullptr, false)->Size(), 0);
    EXPECT_EQ(engine->GetAllNetConstraints("n", &Cs_Constraint_TNM::Type(), nullptr, false)->Size(),
              0);
    EXPECT_EQ(engine->GetGlobalConstraint("PART", nullptr).str(), "");
    EXPECT_EQ(engine->GetBlockConstraint("b", "LOC", nullptr, false).str(), "");
    EXPECT_EQ(engine->GetTNM("x"), nullptr);
    EXPECT_EQ(engine->GetConstraint("x"), nullptr);
    EXPECT_FALSE(engine->IsModified());
    EXPECT_FALSE(engine->IsEnabledConstraint(nullptr));
}

TEST(Engine, ThePrefixFilterReportsNamesFromTheLastPrefixCharacter) {
    struct Row {
        const char* prefix;
        std::vector<std::string> reported;
    } rows[] = {
        {"", {"u1/a", "u1/b", "u2/c", "u"}},
        {"u1", {"1/a", "1/b"}},
        {"u1/a", {"a"}},
        {"U1", {}}, // the prefix is compared byte for byte
        {"u", {"u1/a", "u1/b", "u2/c", "u"}},
    };
    FakeNetlistEngine ene;
    for (const char* name : {"u1/a", "u1/b", "u2/c", "u"})
        ene.AddNet(name);
    auto engine = Factory()->CreateEngine();
    engine->SetExpandedNetlistEngine(View(&ene));
    for (const auto& row : rows)
        EXPECT_EQ(Texts(engine->GetNetNames("PAD", "u*", row.prefix)), row.reported) << row.prefix;
    // The type and pattern reach the netlist engine joined as "PAD|u*"; the prefix is applied by
    // the engine afterwards.
    EXPECT_EQ(ene.calls.front(), "GetNetIterator PAD|u*");
}

TEST(Engine, PropertyQueriesKeepObjectsWithTheWantedValues) {
    FakeNetlistEngine ene;
    ene.AddBlock("a", {{"KIND", "FF"}});
    ene.AddBlock("b", {{"KIND", "RAM"}});
    // Block "c" has no KIND, so no property query reports it.
    ene.AddBlock("c", {});
    ene.AddBlock("d", {{"KIND", "RAM"}});
    auto engine = Factory()->CreateEngine();
    engine->SetExpandedNetlistEngine(View(&ene));
    using Strs = std::vector<std::string>;
    // Copied and lent property text give the same answers.
    for (bool lends : {false, true}) {
        SCOPED_TRACE(lends ? "lent text" : "copied text");
        ene.walksLendText = lends;
        // A null list and an empty list both mean that any value is wanted.
        for (auto wanted : {Strings(), List()})
            EXPECT_EQ(Texts(engine->GetBlockNamesWithProperty("", "", "", "KIND", wanted)),
                      (Strs{"a", "b", "d"}));
        // Of the wanted values only RAM occurs, so "a" with FF is left out.
        EXPECT_EQ(Texts(engine->GetBlockNamesWithProperty("", "", "", "KIND", List("RAM", "DSP"))),
                  (Strs{"b", "d"}));
        EXPECT_EQ(Texts(engine->GetBlockNamesWithProperty("", "", "", "NONE", nullptr)), Strs{});
    }

    // The search passes the value as a property and 64; the fourth argument changes nothing.
    EXPECT_EQ(Texts(engine->FindBlocks(1, "KIND", "FF", 0, "")), (Strs{"a", "b", "c", "d"}));
    // Given 0 or 99 as the fourth argument, the call recorded is the same, and every block is
    // reported.
    EXPECT_EQ(Texts(engine->FindBlocks(1, "KIND", "FF", 99, "")), (Strs{"a", "b", "c", "d"}));
    EXPECT_EQ(ene.calls.back(), "SearchBlocks 1 KIND FF 64");
}

TEST(Engine, CollectionsPassFiltersAndLeaveOutDerivedConstraints) {
    FakeConstraintsEngine ece;
    auto* first = ece.Hold(std::make_unique<Cs_Constraint_TimeGrp>("g1", "a"));
    ece.Hold(std::make_unique<Cs_Constraint_TimeGrp>("g2", "b"), "",
             Cs_ConstraintSourceInfo::SRC_DERIVED);
    auto* third = ece.Hold(std::make_unique<Cs_Constraint_TimeGrp>("g3", "c"), "x.ncf",
                           Cs_ConstraintSourceInfo::SRC_NETLIST);
    auto engine = Factory()->CreateEngine();
    engine->SetExpandedConstraintsEngine(View(&ece));

    // The derived group g2 is left out; the first and third are kept in order.
    auto all = engine->GetAllConstraints(List("a.ucf", "b.ucf"), true);
    ASSERT_EQ(all->Size(), 2);
    EXPECT_EQ(all->Get(0), first);
    EXPECT_EQ(all->Get(1), third);
    engine->GetAllConstraints(&Cs_Constraint_TimeGrp::Type(), List(), false);
    engine->GetAllNetConstraints("n", &Cs_Constraint_TimeGrp::Type(), nullptr, false);
    // The block and global texts are the doubles' fixed answers. The global query's filter is not
    // passed on, as the recorded call shows.
    EXPECT_EQ(engine->GetBlockConstraint("b1", "LOC", List("f"), true).str(), "block-text");
    EXPECT_EQ(engine->GetGlobalConstraint("PART", List("ignored")).str(), "global-text");
    const std::vector<std::string> expected = {
        "CollectConstraints flag=1 filter=[a.ucf;b.ucf;]",
        "CollectConstraintsOfType flag=0 filter=[]",
        "CollectNetConstraints n flag=0 no-filter",
        "GetBlockConstraintText b1 LOC flag=1 filter=[f;]",
        "GetGlobalConstraintText PART",
    };
    EXPECT_EQ(ece.calls, expected);
}

TEST(Engine, DestructionUnbindsTheManipulatorThenReleasesTheNetlistThenTheConstraints) {
    // Both doubles write into one log, so the order of their releases can be checked.
    std::vector<std::string> log;
    FakeNetlistEngine ene(&log);
    FakeConstraintsEngine ece(&log);
    Cs_Constraint_TimeGrp group("g", "a");
    auto manipulator = Factory()->CreateModelManipulator();
    {
        auto engine = Factory()->CreateEngine();
        engine->SetExpandedNetlistEngine(View(&ene));
        engine->SetExpandedConstraintsEngine(View(&ece));
        auto* extendable = static_cast<VorI::Engine::IExtendable*>(
            engine->GetInterface(VorI::Engine::IExtendable::IID));
        ASSERT_NE(extendable, nullptr);
        extendable->SetHelper(VorI::Engine::IModelManipulator::IID, manipulator.get());
        // The manipulator holds the engine as its model while the engine holds the manipulator as
        // a helper.
        manipulator->SetModel(Ref<CitI::IInterface>(engine));
    }
    // The netlist engine is released before the constraints engine.
    EXPECT_EQ(log, (std::vector<std::string>{"ene released", "ece released"}));
    // The front end still holds the manipulator: unbound, it answers without the engine.
    EXPECT_FALSE(manipulator->DeleteConstraint(&group));
    EXPECT_FALSE(manipulator->EnableConstraint(&group, false));
    EXPECT_TRUE(group.IsEnabled());
}

} // namespace
