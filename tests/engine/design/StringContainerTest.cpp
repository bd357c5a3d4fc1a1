/*
 * Checks the adapter that turns an engine string array into a string container, and the
 * container's iterator. The first test converts a null array, an empty array and a filled one and
 * walks the result. The second builds a container directly, removes through an iterator and checks
 * who keeps whom alive.
 */
#include "../EngineTestSupport.h"

#include "design/StringContainer.h"

namespace {

using VorC::Engine::ToStringContainer;

TEST(StringContainerTest, ConversionKeepsOrderAndDistinguishesNoArrayFromEmpty) {
    // A null array gives a null container, while an empty array below gives a real container with
    // no texts; callers can tell the two apart.
    EXPECT_FALSE(ToStringContainer(nullptr)) << "no array gives no container";
    auto f = VorT::Factory();
    auto empty = f->CreateStringArray();
    auto none = ToStringContainer(CommonI::RefCountPtr<const VorI::Engine::IStringArray>(empty));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetCount(), 0);

    auto files = f->CreateStringArray();
    // The names are added out of alphabetical order, so the comparison below proves that insertion
    // order is kept rather than sorted.
    for (const char* s : {"b.ucf", "a.ucf", "c.ucf"})
        files->Add(s);
    auto container =
        ToStringContainer(CommonI::RefCountPtr<const VorI::Engine::IStringArray>(files));
    CommonI::RefCountPtr<UtilI::IStringIterator> it;
    container->CreateIterator(it);
    std::vector<std::string> seen;
    for (it->First(); !it->IsDone(); it->Next())
        seen.push_back(it->GetCurrent().str());
    EXPECT_EQ(seen, (std::vector<std::string>{"b.ucf", "a.ucf", "c.ucf"}));
    // Once past the end, Next returns 0 and GetCurrent gives empty text instead of failing.
    EXPECT_EQ(it->Next(), 0) << "Next past the end stays";
    EXPECT_EQ(it->GetCurrent().str(), "");
}

TEST(StringContainerTest, RemoveAtIteratorAndLifetimes) {
    auto container =
        CommonI::RefCountPtr<UtilI::IStringContainer>::Adopt(new VorC::Engine::StringContainer);
    for (const char* s : {"x", "y", "z"})
        container->Add(s);
    CommonI::RefCountPtr<UtilI::IStringIterator> it;
    container->CreateIterator(it);
    // The iterator starts on "x", so one Next puts it on "y"; Remove then takes "y", the count
    // goes from 3 to 2, and the iterator moves on to "z".
    it->Next();
    EXPECT_EQ(container->Remove(it), 1);
    EXPECT_EQ(container->GetCount(), 2);
    EXPECT_EQ(it->GetCurrent().str(), "z") << "the iterator now stands on the next text";
    auto other =
        CommonI::RefCountPtr<UtilI::IStringContainer>::Adopt(new VorC::Engine::StringContainer);
    other->Add("w");
    // Remove returns 0 for an iterator that belongs to a different container and leaves that
    // container's count at 1.
    EXPECT_EQ(other->Remove(it), 0) << "an iterator over another container removes nothing";
    EXPECT_EQ(other->GetCount(), 1);
    // The test's own reference is dropped here, yet the iterator can still read "z", so it must
    // hold its own reference to the container.
    container.reset();
    EXPECT_EQ(it->GetCurrent().str(), "z") << "the iterator keeps its container alive";
    it.reset();
}

} // namespace
