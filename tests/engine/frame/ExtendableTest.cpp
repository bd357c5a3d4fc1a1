// SExtendable on a test component built like the engine: its query answers the extendable
// part second and hands unknown identifiers to the registered extenders.
#include "frame/SExtendable.h"
#include "frame/SRefCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VorI::Engine::IExtendable;
using VorI::Engine::IExtender;

// An interface with only an identifier, so that it can be asked for by query.
class IThing : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x1, 0x2, 0x3, 0x4};
};
// CThing does not answer this identifier itself, so any answer for it must come from an extender
// or a helper.
constexpr Port::Quid kExtraId{0x9, 0x9, 0x9, 0x9};

// Extenders append their attach and detach calls here, so the test can check their order; the
// first test clears it before it starts.
std::vector<std::string> journal;

class SThing : public IThing {};

class CThing : public SThing, public VorC::Engine::SRefCount, public VorC::Engine::SExtendable {
public:
    // Gives the extendable part the component's root view; extenders receive it as their composer
    // when they are attached.
    CThing() { SetComposer(static_cast<SThing*>(this)); }
    // The component's own identifiers are checked before the extenders, so an extender registered
    // under IThing::IID never shadows the component.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == CommonI::IRefCount::IID)
            return static_cast<SRefCount*>(this);
        if (iid == IExtendable::IID)
            return static_cast<SExtendable*>(this);
        if (iid == IThing::IID || iid == CitI::IInterface::IID)
            return static_cast<SThing*>(this);
        return GetExtender(iid);
    }
};

class Extender : public IExtender {
public:
    explicit Extender(std::string name) : name_(std::move(name)) {}
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        return iid == IExtender::IID || iid == CitI::IInterface::IID ? this : nullptr;
    }
    // A non-null composer means attach and a null one means detach; the entry is logged under the
    // extender's name.
    CitI::Status AttachComposer(CitI::IInterface* composer) override {
        journal.push_back(name_ + (composer ? ":attach" : ":detach"));
        return 1;
    }

private:
    std::string name_;
};

// Reports its destruction through a flag owned by the test, so the test can see when the component
// lets go of it.
class Helper : public IThing, public VorC::Engine::SRefCount {
public:
    explicit Helper(bool& destroyed) : destroyed_(destroyed) {}
    ~Helper() override { destroyed_ = true; }
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == CommonI::IRefCount::IID)
            return static_cast<SRefCount*>(this);
        return iid == CitI::IInterface::IID ? static_cast<IThing*>(this) : nullptr;
    }

private:
    bool& destroyed_;
};

// Answers no identifier at all, not even IExtender, which is why SetExtender refuses it and
// returns 0.
class NotAnExtender : public CitI::IInterface {
public:
    CitI::IInterface* GetInterface(const Port::Quid&) override { return nullptr; }
};

// The journal starts with x attached for kExtraId, then x detached and y attached when y replaces
// it, then x attached again under IThing::IID. After the refused extender, kExtraId no longer
// resolves to anything, and a null extender is refused as well.
TEST(ExtendableTest, ExtendersWidenTheQueryAndAreDetachedInOrder) {
    journal.clear();
    Extender x("x"), y("y");
    NotAnExtender refused;
    auto* thing = new CThing;
    EXPECT_EQ(thing->SetExtender(kExtraId, &x), 1);
    EXPECT_EQ(thing->GetInterface(kExtraId), &x);
    EXPECT_EQ(thing->SetExtender(kExtraId, &y), 1);
    EXPECT_EQ(thing->GetInterface(kExtraId), &y);
    EXPECT_EQ(thing->SetExtender(IThing::IID, &x), 1);
    EXPECT_EQ(thing->GetInterface(IThing::IID), static_cast<SThing*>(thing))
        << "the component's own answers come first";
    EXPECT_EQ(thing->SetExtender(kExtraId, &refused), 0);
    EXPECT_EQ(thing->GetInterface(kExtraId), nullptr);
    EXPECT_EQ(thing->SetExtender(kExtraId, nullptr), 0);
    thing->Release();
    const std::vector<std::string> expected = {"x:attach", "x:detach", "y:attach",
                                               "x:attach", "y:detach", "x:detach"};
    EXPECT_EQ(journal, expected);
}

TEST(ExtendableTest, HelpersAreKeptAliveUntilRemovedOrDestroyed) {
    bool firstGone = false, secondGone = false;
    auto* thing = new CThing;
    auto* first = new Helper(firstGone);
    // SetHelper takes its own reference, so after the creator's Release below the helper is still
    // alive.
    thing->SetHelper(kExtraId, static_cast<IThing*>(first));
    first->Release();
    EXPECT_FALSE(firstGone) << "the helper is held by the component";
    EXPECT_EQ(thing->GetHelper(kExtraId),
              static_cast<CitI::IInterface*>(static_cast<IThing*>(first)));
    EXPECT_TRUE(thing->GetManagedHelper(kExtraId));
    // Clearing the slot with null releases the component's reference, which was the last one, so
    // the first helper is destroyed at once.
    thing->SetHelper(kExtraId, nullptr);
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(thing->GetHelper(kExtraId), nullptr);
    auto* second = new Helper(secondGone);
    thing->SetHelper(kExtraId, static_cast<IThing*>(second));
    second->Release();
    thing->Release();
    EXPECT_TRUE(secondGone) << "destroying the component releases its helpers";
}

} // namespace
