/*
 * Checks the string array made by the test factory, one rule per test: what a new array starts
 * with, how Set grows and ignores indexes, Erase, Join, AddContents (on itself too), Copy,
 * splitting and changing comparators. AddContents is run into both sorted and unsorted targets,
 * and the order of equal elements must stay as they were added. The last test shares a keep-sorted
 * array and a plain one among four threads that add, sort, find and copy, then checks that no
 * element was lost and that the sorted one is still in natural order.
 */
#include "../EngineTestSupport.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using VorI::Engine::IStringArray;
using VorI::Engine::IStringComparator;
using S = VorI::Engine::StringBase;
using VorT::Texts;

TEST(StringArrayTest, NewArraysTakeTheirDefaultsAndSortWithATemporaryComparator) {
    // A new array is empty, sorted and not keep-sorted, and an index out of range gives the empty
    // default text.
    auto a = VorT::Factory()->CreateStringArray();
    EXPECT_EQ(a->Size(), 0);
    EXPECT_TRUE(a->IsSorted());
    EXPECT_FALSE(a->IsKeepSorted());
    EXPECT_EQ(a->Get(0).str(), "");
    EXPECT_EQ(a->Find("x"), -1);
    // Natural order puts "net2" before "net10", so after these two Adds the array is no longer
    // sorted.
    a->Add("net10");
    a->Add("net2");
    EXPECT_FALSE(a->IsSorted());
    // Sort without a comparator of its own lends one for the sort only, in natural order.
    a->Sort();
    EXPECT_TRUE(a->IsSorted());
    EXPECT_FALSE(a->GetComparator()) << "the temporary comparator is removed again";
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"net2", "net10"})) << "natural order";
    EXPECT_EQ(a->Find("net10"), 1);
    EXPECT_EQ(a->Find("net2"), 0);

    auto f = VorT::Factory();
    // Any index out of range, such as 7, gives "dflt", yet the default value never counts toward
    // Size.
    auto kept =
        f->CreateStringArray("dflt", f->CreateStringComparator(IStringComparator::NOCASE), true);
    EXPECT_EQ(kept->Size(), 0) << "the default value is not an element";
    EXPECT_EQ(kept->Get(7).str(), "dflt");
    EXPECT_TRUE(kept->IsKeepSorted());
}

TEST(StringArrayTest, SetGrowNegativeIndexesEraseAndJoin) {
    struct Row {
        int index;
        bool grow;
        std::vector<std::string> expected;
    };
    // Index 5 with grow fills 0 to 4 with the default "d" and puts "x" at 5; without grow an index
    // out of range is ignored, and a negative index is ignored even with grow.
    const Row rows[] = {
        {5, true, {"d", "d", "d", "d", "d", "x"}},
        {5, false, {}},
        {-1, true, {}},
        {0, false, {}},
    };
    for (const auto& r : rows) {
        auto a = VorT::Factory()->CreateStringArray();
        a->SetDefaultValue("d");
        a->Set(r.index, "x", r.grow);
        EXPECT_EQ(Texts(a), r.expected) << "index " << r.index << " grow " << r.grow;
        // The flag is true for the empty results and false for the six-element one.
        EXPECT_EQ(a->IsSorted(), a->Size() < 2) << "Set forgets the order of longer lists";
    }
    auto a = VorT::Factory()->CreateStringArray();
    for (const char* s : {"a", "b", "c"})
        a->Add(s);
    // As checked here, the separator ", " joins with bare commas and the empty separator joins
    // with single spaces.
    EXPECT_EQ(a->JoinElements(", ").str(), "a,b,c");
    EXPECT_EQ(a->JoinElements("").str(), "a b c");
    a->Erase(1);
    // Index 9 is past the end and is ignored.
    a->Erase(9);
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"a", "c"}));
}

TEST(StringArrayTest, AddContentsCopyAndSplitting) {
    auto f = VorT::Factory();
    auto a = f->CreateStringArray();
    a->Add("one");
    a->Add("two");
    // Adding an array to itself reads its size once, so exactly two elements are appended instead
    // of looping without end.
    a->AddContents(CommonI::RefCountPtr<const IStringArray>(a));
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"one", "two", "one", "two"}))
        << "the size of the other array is read once";
    // A null source is ignored.
    a->AddContents(nullptr);
    EXPECT_EQ(a->Size(), 4);

    auto sorted =
        f->CreateStringArray("", f->CreateStringComparator(IStringComparator::NATURAL), true);
    // A keep-sorted target sorts what comes in: {one, two, one, two} becomes {one, one, two, two}.
    sorted->AddContents(CommonI::RefCountPtr<const IStringArray>(a));
    EXPECT_EQ(Texts(sorted), (std::vector<std::string>{"one", "one", "two", "two"}));
    auto copy = sorted->Copy();
    EXPECT_TRUE(copy->IsKeepSorted());
    // The copy is keep-sorted too and points to the same comparator object.
    EXPECT_EQ(copy->GetComparator().get(), sorted->GetComparator().get()) << "shared, not cloned";
    copy->Clear();
    EXPECT_EQ(sorted->Size(), 4) << "the copy is independent";

    auto words = f->CreateStringArray();
    // Without collapsing, empty fields stay, so the trailing "^^" gives two empty elements; "|" is
    // not a separator and stays in the text.
    words->AddSplitStringContents("open_file^top|top.ucf^^", "^", false);
    EXPECT_EQ(Texts(words), (std::vector<std::string>{"open_file", "top|top.ucf", "", ""}));
    auto collapsed = f->CreateStringArray();
    // With collapsing, runs of separators and a trailing separator make no empty elements.
    collapsed->AddSplitStringContents("a  b ", " ", true);
    EXPECT_EQ(Texts(collapsed), (std::vector<std::string>{"a", "b"}));
}

TEST(StringArrayTest, ChangingComparatorForgetsOrderAndReverseMode) {
    auto f = VorT::Factory();
    auto a = f->CreateStringArray();
    for (const char* s : {"b", "a", "c"})
        a->Add(s);
    a->Sort();
    ASSERT_TRUE(a->IsSorted());
    auto reverse = f->CreateStringComparator(IStringComparator::NATURAL);
    reverse->SetReverseMode(true);
    // Setting a comparator clears the flag even though the list is already sorted, so Find falls
    // back to a linear scan and finds "a" at 0.
    a->SetComparator(reverse, false);
    EXPECT_FALSE(a->IsSorted()) << "an order made by another comparator is not trusted";
    EXPECT_EQ(a->Find("a"), 0) << "linear search still finds it";
    EXPECT_TRUE(reverse->IsLess("b", "a"));
    EXPECT_TRUE(reverse->IsEqual("a", "a"));
    // Sorting again under the reversed natural comparator gives c, b, a.
    a->Sort();
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(StringArrayTest, AddContentsMergesOnlyWhileTheSortedFlagHolds) {
    struct Row {
        const char* name;
        bool forgetOrderFirst; // Set with a negative index clears the flag of an empty list
        std::vector<std::string> expected;
        bool sorted;
    };
    // While the flag holds, AddContents merges into order a, b, c; once Set has cleared it, the
    // source is appended as it is (c, a, b) and the list stays unsorted, though still keep-sorted.
    const Row rows[] = {
        {"sorted keep-sorted list", false, {"a", "b", "c"}, true},
        {"keep-sorted list whose flag is off", true, {"c", "a", "b"}, false},
    };
    auto f = VorT::Factory();
    auto source = f->CreateStringArray();
    for (const char* s : {"c", "a", "b"})
        source->Add(s);
    for (const auto& r : rows) {
        auto a =
            f->CreateStringArray("", f->CreateStringComparator(IStringComparator::NATURAL), true);
        if (r.forgetOrderFirst)
            a->Set(-1, "x", true);
        a->AddContents(CommonI::RefCountPtr<const IStringArray>(source));
        EXPECT_EQ(Texts(a), r.expected) << r.name;
        EXPECT_EQ(a->IsSorted(), r.sorted) << r.name;
        EXPECT_TRUE(a->IsKeepSorted()) << r.name;
    }
}

TEST(StringArrayTest, CopyKeepsTheOrderOfEqualElements) {
    auto f = VorT::Factory();
    // Under NOCASE the three spellings are equal, so each keep-sorted Add lands after the ones
    // before and the list keeps the order of addition.
    auto a = f->CreateStringArray("", f->CreateStringComparator(IStringComparator::NOCASE), true);
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        const char* s = i % 3 == 0 ? "NET" : i % 3 == 1 ? "net" : "Net";
        a->Add(s);
        expected.push_back(s);
    }
    EXPECT_EQ(Texts(a), expected) << "equal elements stay in order of addition";
    auto copy = a->Copy();
    EXPECT_EQ(Texts(copy), expected) << "the copy sorts once without reordering equals";
    // Find gives the first of the equal run, index 0, which holds "NET".
    EXPECT_EQ(copy->Find("nEt"), 0);
}

TEST(StringArrayTest, ConcurrentAddsAndReadsLoseNothing) {
    auto f = VorT::Factory();
    // Both arrays are shared by all the threads: one keep-sorted in natural order, one plain.
    auto sorted =
        f->CreateStringArray("", f->CreateStringComparator(IStringComparator::NATURAL), true);
    auto plain = f->CreateStringArray();
    constexpr int kThreads = 4, kEach = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Names are unique per thread and step, for example "n2_17".
                const S name(("n" + std::to_string(t) + "_" + std::to_string(i)).c_str());
                sorted->Add(name);
                plain->Add(name);
                // Sort and Find lend a comparator made by the own factory under the lock.
                if (i % 50 == 0)
                    plain->Sort();
                plain->Find(name);
                sorted->Find("n0_0");
                // The thread's own i+1 adds are already in, so Size cannot be smaller whatever the
                // others do.
                EXPECT_GE(sorted->Size(), i + 1) << "thread " << t << " add " << i;
                // mine is a fresh local array each step, filled from the shared sorted one while
                // the other threads keep adding.
                auto mine = f->CreateStringArray();
                mine->AddContents(CommonI::RefCountPtr<const IStringArray>(sorted));
                if (i % 100 == 0) {
                    EXPECT_GE(sorted->Copy()->Size(), i + 1) << "thread " << t << " copy " << i;
                }
            }
        });
    for (auto& t : threads)
        t.join();
    // 4 threads times 300 adds gives 1200 elements in each array.
    EXPECT_EQ(sorted->Size(), kThreads * kEach);
    EXPECT_EQ(plain->Size(), kThreads * kEach);
    EXPECT_TRUE(sorted->IsSorted());
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; i += 37) {
            const S name(("n" + std::to_string(t) + "_" + std::to_string(i)).c_str());
            EXPECT_GE(sorted->Find(name), 0) << name.str();
            EXPECT_GE(plain->Find(name), 0) << name.str();
        }
    const auto all = Texts(sorted);
    // The order is checked with StringBase's own natural comparison, not with the array's
    // comparator.
    EXPECT_TRUE(
        std::is_sorted(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
            return S(a.c_str()).Compare(S(b.c_str()), Port::CT_NATURAL) < 0;
        }));
}

} // namespace
