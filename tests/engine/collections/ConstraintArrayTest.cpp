/*
 * Checks the constraint array and its comparators, as the test factory builds them, on plain
 * constraints that differ only by name. The first test covers defaults, padding on Set and
 * searching by identity and by name, then how reverse mode and null operands change a comparison.
 * The second checks that the factory's default value, comparator and keep-sorted arguments take
 * effect, and that a copy holds the same pointers in storage of its own. The last one runs four
 * threads that add, find, sort and copy on two shared arrays at once, then checks that no element
 * was lost.
 */
#include "../EngineTestSupport.h"

#include "Cs/Cs_Constraint.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using VorI::Engine::IConstraintArray;
using VorI::Engine::IConstraintComparator;

// A constraint whose only state is name_, which the by-name comparisons in these tests tell apart;
// every instance reports the single static type.
class NamedConstraint : public Cs_Constraint {
public:
    explicit NamedConstraint(const char* name) { name_ = name; }
    const Cs_ConstraintType& GetType() const override { return kType; }

private:
    std::string FormatAttribute() const override { return name_; }
    static const Cs_ConstraintType kType;
};
// One type object is defined here and is shared by every NamedConstraint.
const Cs_ConstraintType NamedConstraint::kType("test");

TEST(ConstraintArrayTest, IdentityAndNameComparisonAndGrow) {
    auto f = VorT::Factory();
    NamedConstraint a1("A"), a2("A"), b("B");
    auto array = f->CreateConstraintArray();
    // A negative index gives the default value, which for an array made without arguments is null.
    EXPECT_EQ(array->Get(-1), nullptr);
    // With grow true, Set at index 3 makes the array four long, and slots 0 to 2 take the default
    // value.
    array->Set(3, &b, true);
    EXPECT_EQ(array->Size(), 4);
    EXPECT_EQ(array->Get(0), nullptr) << "padded with the default value";
    array->Clear();
    for (auto* c : {&a1, &a2, &b})
        array->Add(c);
    // The default comparison is by identity, so a2 is found at its own slot 1 even though a1 at
    // slot 0 has the same name.
    EXPECT_EQ(array->Find(&a2), 1) << "by default the very object is found";
    array->SetComparator(f->CreateConstraintComparator(IConstraintComparator::BY_NAME), false);
    // After the switch a1 and a2 compare equal, so Find gives the first of them, index 0.
    EXPECT_EQ(array->Find(&a2), 0) << "by name the first of the same name";

    auto identity = f->CreateConstraintComparator(IConstraintComparator::BY_IDENTITY);
    // Whatever sign forward has, reverse mode must flip it: if forward is -1, the reversed compare
    // gives 1.
    const int forward = identity->Compare(&a1, &b);
    identity->SetReverseMode(true);
    EXPECT_EQ(identity->Compare(&a1, &b), -forward);
    EXPECT_TRUE(identity->IsEqual(&a1, &a1));

    auto byName = f->CreateConstraintComparator(IConstraintComparator::BY_NAME);
    NamedConstraint empty("");
    // Null compares equal to an empty name, so it sorts before "A".
    EXPECT_EQ(byName->Compare(nullptr, &empty), 0) << "null orders as an empty name";
    EXPECT_LT(byName->Compare(nullptr, &a1), 0);
}

TEST(ConstraintArrayTest, FactoryAppliesArgumentsAndCopyKeepsPointers) {
    auto f = VorT::Factory();
    NamedConstraint d("D"), x("X"), y("Y");
    auto byName = f->CreateConstraintComparator(IConstraintComparator::BY_NAME);
    // The arguments are the default value, the comparator and keep-sorted; here keep-sorted is on.
    auto array = f->CreateConstraintArray(&d, byName, true);
    EXPECT_EQ(array->GetDefaultValue(), &d);
    EXPECT_TRUE(array->IsKeepSorted());
    array->Add(&y);
    // Y goes in before X, but keep-sorted by name puts X at index 0.
    array->Add(&x);
    EXPECT_EQ(array->Get(0), &x);
    // The copy holds the same pointers (Get(1) is still &y), yet clearing it leaves the original
    // with two elements.
    auto copy = array->Copy();
    EXPECT_EQ(copy->Get(1), &y);
    copy->Clear();
    EXPECT_EQ(array->Size(), 2);
}

TEST(ConstraintArrayTest, ConcurrentAddsFindsAndCopiesLoseNothing) {
    auto f = VorT::Factory();
    constexpr int kThreads = 4, kEach = 250;
    // The constraints are owned here and outlive the threads, because the arrays only hold raw
    // pointers to them.
    std::vector<std::unique_ptr<NamedConstraint>> constraints;
    for (int i = 0; i < kThreads * kEach; ++i)
        constraints.push_back(std::make_unique<NamedConstraint>(("c" + std::to_string(i)).c_str()));
    // One array is keep-sorted by name and the other uses identity with no sorting, so adds go
    // through both paths at once.
    auto byName = f->CreateConstraintArray(
        nullptr, f->CreateConstraintComparator(IConstraintComparator::BY_NAME), true);
    auto byIdentity = f->CreateConstraintArray();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Each thread takes its own block of kEach constraints; thread 2 gets indexes 500
                // to 749.
                const auto* c = constraints[static_cast<std::size_t>(t * kEach + i)].get();
                byName->Add(c);
                byIdentity->Add(c);
                // A thread's own add must be findable at once, even while the other threads keep
                // adding.
                EXPECT_GE(byIdentity->Find(c), 0) << "thread " << t << " add " << i;
                // For i = 0, 50, ..., 200, five times per thread, the identity array is sorted and
                // merged into a throwaway copy of the by-name array, so sorting and copying
                // overlap with the adds.
                if (i % 50 == 0) {
                    byIdentity->Sort();
                    auto copy = byName->Copy();
                    copy->AddContents(CommonI::RefCountPtr<const IConstraintArray>(byIdentity));
                }
            }
        });
    for (auto& t : threads)
        t.join();
    // After the joins each array must hold all 1000 adds.
    EXPECT_EQ(byName->Size(), kThreads * kEach);
    EXPECT_EQ(byIdentity->Size(), kThreads * kEach);
    // This samples every 41st constraint, indexes 0 to 984, which is 25 lookups.
    for (std::size_t i = 0; i < constraints.size(); i += 41)
        EXPECT_GE(byName->Find(constraints[i].get()), 0) << "constraint " << i;
}

} // namespace
