/*
 * Tests of the engine's event sender helper: delivery order, a duplicate add, a listener that
 * removes itself while an event is being delivered, detaching at teardown, and event identifiers.
 * RecordingListener writes each callback into the shared journal under its own name. The first two
 * tests compare the whole journal with an expected sequence, so they clear it first. The third
 * test checks each listener's attached and detached sender pointers instead, which lets it tell
 * two senders apart. The last test runs a table of identifiers through SetEventID and GetEventID.
 */
#include "../EngineTestSupport.h"

#include "VorI/Engine/Identifiers.h"
#include "frame/SRefCount.h"
#include "manager/CEngineManager.h"
#include "manager/CEventSenderHelper2.h"

#include <string>
#include <vector>

namespace {

using CommonI::IEventListener2;
using CommonI::IEventSender2;

// Shared by every RecordingListener, so one vector shows how calls to different listeners
// interleave; it outlives each test, which is why the tests that compare it clear it first.
std::vector<std::string> journal;

// Journals each callback as "name:what", and can remove itself from a sender while it handles an
// event.
class RecordingListener : public IEventListener2 {
public:
    explicit RecordingListener(std::string name) : name_(std::move(name)) {}
    CitI::IInterface* GetInterface(const Port::Quid&) override { return nullptr; }
    // With removeSelfFrom set, the listener detaches itself from inside delivery; the first test
    // uses this to check that the sender keeps delivering while its list changes.
    CitI::Status HandleEvent(CommonI::RefCountPtr<CommonI::IEvent2>&) override {
        journal.push_back(name_ + ":event");
        if (removeSelfFrom) {
            IEventListener2* self = this;
            removeSelfFrom->RemoveListener(self);
        }
        // 1 is the status these tests treat as success, as SetEventID's accepted rows show.
        return 1;
    }
    // Each call is journalled and notes which sender it names, so that a listener of several
    // senders can tell them apart.
    CitI::Status SenderAttached(CommonI::RefCountPtr<IEventSender2>& s) override {
        journal.push_back(name_ + (s ? ":attached" : ":attached-null"));
        attached.push_back(s.get());
        return 1;
    }
    CitI::Status SenderDetached(CommonI::RefCountPtr<IEventSender2>& s) override {
        journal.push_back(name_ + (s ? ":detached" : ":detached-null"));
        detached.push_back(s.get());
        return 1;
    }
    // Point this at a sender to make the next HandleEvent remove this listener from it; null
    // leaves the listener in place.
    IEventSender2* removeSelfFrom = nullptr;
    // Sender pointers in call order, so a test can check which sender each attach and detach
    // named.
    std::vector<IEventSender2*> attached, detached;

private:
    std::string name_;
};

TEST(EventTest, SenderDeliversInOrderAndSurvivesSelfRemoval) {
    journal.clear();
    RecordingListener a("a"), b("b"), c("c");
    {
        VorC::Engine::CEventSenderHelper2 sender(nullptr);
        // a is listed twice, but the expected journal has a single "a:attached" and one "a:event"
        // per send, so a duplicate add is ignored.
        for (IEventListener2* l : std::vector<IEventListener2*>{&a, &a, &b, &c})
            sender.AddListener(l);
        // During the first send b removes itself; the journal must show "b:detached" right after
        // "b:event", with c still receiving that same event.
        b.removeSelfFrom = &sender;
        auto event = VorT::Factory()->CreateEvent(nullptr, VorI::Engine::EVENT_EngineOpened);
        sender.SendEvent(event);
        b.removeSelfFrom = nullptr;
        sender.SendEvent(event);
    }
    // Attaches come in add order; the first send reaches a, b (which detaches) and c; the second
    // reaches only a and c; leaving the block ends the sender, which detaches a and then c, in add
    // order.
    const std::vector<std::string> expected = {"a:attached", "b:attached", "c:attached", "a:event",
                                               "b:event",    "b:detached", "c:event",    "a:event",
                                               "c:event",    "a:detached", "c:detached"};
    EXPECT_EQ(journal, expected);
}

// A sender built like the engine manager: the helper is embedded and its owner is the
// component's counting part.
class CSender : public VorC::Engine::SRefCount {
public:
    // The helper is given the component's counting part as its owner, so the sender it reports to
    // listeners belongs to the owning component.
    CSender() : helper_(static_cast<SRefCount*>(this)) {}
    // The base and ref-count interfaces are answered with the counting part and the sender
    // interface with the embedded helper; any other id yields null.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == CitI::IInterface::IID || iid == CommonI::IRefCount::IID)
            return static_cast<SRefCount*>(this);
        if (iid == IEventSender2::IID)
            return &helper_;
        return nullptr;
    }
    // Gives the test direct access to the helper without a GetInterface lookup.
    IEventSender2& Sender() { return helper_; }

private:
    VorC::Engine::CEventSenderHelper2 helper_;
};

TEST(EventTest, OwnerTeardownDetachesEveryListenerInOrderWithTheOwnersSender) {
    journal.clear();
    RecordingListener first("first"), second("second"), gone("gone");
    // The owner is never given an extra reference; the test expects the single Release below to
    // tear it down and so detach the listeners.
    auto* owner = new CSender;
    for (IEventListener2* l : std::vector<IEventListener2*>{&first, &gone, &second})
        owner->Sender().AddListener(l);
    IEventListener2* removed = &gone;
    // Removing gone from the middle detaches it at once; teardown then detaches only first and
    // second, still in add order.
    owner->Sender().RemoveListener(removed);
    owner->Release();
    const std::vector<std::string> expected = {"first:attached",  "gone:attached",
                                               "second:attached", "gone:detached",
                                               "first:detached",  "second:detached"};
    EXPECT_EQ(journal, expected);
}

TEST(EventTest, AManagerGoingAwayTellsEachListenerWhichSenderWent) {
    RecordingListener both("both"), firstOnly("first only");
    auto* first = new VorC::Engine::CEngineManager;
    auto* second = new VorC::Engine::CEngineManager;
    // The sender comes from GetInterface, so it is the same pointer the listeners receive in their
    // callbacks and the pointers compare directly.
    auto senderOf = [](VorC::Engine::CEngineManager* manager) {
        return static_cast<IEventSender2*>(manager->GetInterface(IEventSender2::IID));
    };
    IEventSender2* const firstSender = senderOf(first);
    IEventSender2* const secondSender = senderOf(second);
    // Only distinct sender pointers let the detach checks tell which manager went.
    ASSERT_NE(firstSender, secondSender);
    for (IEventListener2* l : std::vector<IEventListener2*>{&both, &firstOnly})
        firstSender->AddListener(l);
    IEventListener2* l = &both;
    secondSender->AddListener(l);
    // both was attached to the first manager, then to the second, and recorded the senders in that
    // order.
    EXPECT_EQ(both.attached, (std::vector<IEventSender2*>{firstSender, secondSender}));

    first->Release();
    EXPECT_EQ(both.detached, std::vector<IEventSender2*>{firstSender})
        << "the listener of two senders is told the first went, by its sender";
    EXPECT_EQ(firstOnly.detached, std::vector<IEventSender2*>{firstSender});
    second->Release();
    EXPECT_EQ(both.detached, (std::vector<IEventSender2*>{firstSender, secondSender}));
    EXPECT_EQ(firstOnly.detached.size(), 1u) << "a sender it never had does not detach it";
}

// Each row starts from a new event created with EVENT_EngineSaved. The all-zero id is refused with
// status 0 and the old id is kept. Ids with a single nonzero part at either end, {0,0,0,1} and
// {1,0,0,0}, are accepted as given.
TEST(EventTest, SetEventIdRefusesOnlyTheAllZeroIdentifier) {
    struct Row {
        Port::Quid id;
        CitI::Status status;
        Port::Quid kept;
    };
    const Port::Quid saved = VorI::Engine::EVENT_EngineSaved;
    const Row rows[] = {
        {Port::Quid(), 0, saved},
        {Port::Quid{0, 0, 0, 1}, 1, Port::Quid{0, 0, 0, 1}},
        {Port::Quid{1, 0, 0, 0}, 1, Port::Quid{1, 0, 0, 0}},
        {VorI::Engine::EVENT_EngineClosed, 1, VorI::Engine::EVENT_EngineClosed},
    };
    auto f = VorT::Factory();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        auto event = f->CreateEvent(nullptr, saved);
        EXPECT_EQ(event->SetEventID(rows[i].id), rows[i].status) << "row " << i;
        Port::Quid id;
        EXPECT_EQ(event->GetEventID(id), 1) << "row " << i;
        EXPECT_EQ(id, rows[i].kept) << "row " << i;
    }
    auto unset = f->CreateEvent(nullptr, Port::Quid());
    // The {9,9,9,9} preset is overwritten by GetEventID, so a null result shows that the value
    // came from the event.
    Port::Quid id{9, 9, 9, 9};
    unset->GetEventID(id);
    EXPECT_TRUE(id.IsNull()) << "a new event has the all-zero identifier";
}

} // namespace
