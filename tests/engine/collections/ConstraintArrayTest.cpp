#include "../EngineTestSupport.h"

#include "Cs/Cs_Constraint.h"

namespace {

using VorI::Engine::IConstraintComparator;

class NamedConstraint : public Cs_Constraint {
public:
    explicit NamedConstraint(const char* name) { name_ = name; }
    const Cs_ConstraintType& GetType() const override { return kType; }

private:
    std::string FormatAttribute() const override { return name_; }
    static const Cs_ConstraintType kType;
};
const Cs_ConstraintType NamedConstraint::kType("test");

TEST(ConstraintArrayTest, IdentityAndNameComparisonAndGrow) {
    auto f = VorT::Factory();
    NamedConstraint a1("A"), a2("A"), b("B");
    auto array = f->CreateConstraintArray();
    EXPECT_EQ(array->Get(-1), nullptr);
    array->Set(3, &b, true);
    EXPECT_EQ(array->Size(), 4);
    EXPECT_EQ(array->Get(0), nullptr) << "padded with the default value";
    array->Clear();
    for (auto* c : {&a1, &a2, &b})
        array->Add(c);
    EXPECT_EQ(array->Find(&a2), 1) << "by default the very object is found";
    array->SetComparator(f->CreateConstraintComparator(IConstraintComparator::BY_NAME), false);
    EXPECT_EQ(array->Find(&a2), 0) << "by name the first of the same name";

    auto identity = f->CreateConstraintComparator(IConstraintComparator::BY_IDENTITY);
    const int forward = identity->Compare(&a1, &b);
    identity->SetReverseMode(true);
    EXPECT_EQ(identity->Compare(&a1, &b), -forward);
    EXPECT_TRUE(identity->IsEqual(&a1, &a1));

    auto byName = f->CreateConstraintComparator(IConstraintComparator::BY_NAME);
    NamedConstraint empty("");
    EXPECT_EQ(byName->Compare(nullptr, &empty), 0) << "null orders as an empty name";
    EXPECT_LT(byName->Compare(nullptr, &a1), 0);
}

TEST(ConstraintArrayTest, FactoryAppliesArgumentsAndCopyKeepsPointers) {
    auto f = VorT::Factory();
    NamedConstraint d("D"), x("X"), y("Y");
    auto byName = f->CreateConstraintComparator(IConstraintComparator::BY_NAME);
    auto array = f->CreateConstraintArray(&d, byName, true);
    EXPECT_EQ(array->GetDefaultValue(), &d);
    EXPECT_TRUE(array->IsKeepSorted());
    array->Add(&y);
    array->Add(&x);
    EXPECT_EQ(array->Get(0), &x);
    auto copy = array->Copy();
    EXPECT_EQ(copy->Get(1), &y);
    copy->Clear();
    EXPECT_EQ(array->Size(), 2);
}

} // namespace
