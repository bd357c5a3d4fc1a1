// The engine manager end to end with the real netlist component: opening, saving, saving
// as, closing, the text commands and the events they send.
#include "EngineTestSupport.h"
#include "MessageLog.h"

#include "CommonI/IEventSender2.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/ICmdExecutor.h"
#include "VorI/Engine/IEngManagerEventData.h"
#include "VorI/Engine/IEngineManager.h"
#include "VorI/Engine/IExtendable.h"
#include "VorI/Engine/IModelManipulator.h"
#include "VorI/Engine/Identifiers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

using VorT::ReadFile;
using VorT::Repo;

// A fresh folder holding a copy of the example's constraints file, named after the example;
// with its own netlist copy too, so that several designs can be open at once.
struct Workspace {
    // The constraints file is always copied, but the netlist only when the design needs its own
    // name, so that several designs can be open together.
    explicit Workspace(bool ownNetlist = false) : own(ownNetlist) {
        Copy("demo.ucf");
        if (own)
            Copy("demo.json");
    }
    void Copy(const std::string& file) const {
        VorT::WriteFile(folder + "/" + file, ReadFile(Repo() + "/examples/demo/" + file));
    }
    // The "name|constraints" form that OpenEngine and the open_file command accept.
    std::string Argument() const { return Name() + "|" + ucf; }
    // The name under which the design is registered and reported in events. Without its own
    // netlist, it is the example's name in the repository.
    std::string Name() const { return own ? folder + "/demo" : Repo() + "/examples/demo/demo"; }
    bool own;
    // The folder and ucf members below are initialised from dir, so it must be declared before
    // them, since members initialise in declaration order.
    VorT::TempDir dir;
    std::string folder = dir.path;
    std::string ucf = folder + "/demo.ucf";
};

// Records each event the manager sends as "kind file source".
class Recorder : public CommonI::IEventListener2 {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        return iid == IEventListener2::IID || iid == CitI::IInterface::IID ? this : nullptr;
    }
    // The event identifier picks the kind, and the optional data gives the file name, or "?" when
    // it is missing. The command source is appended only when it is not empty.
    CitI::Status HandleEvent(Ref<CommonI::IEvent2>& event) override {
        Port::Quid id;
        event->GetEventID(id);
        Ref<CitI::IInterface> data;
        event->GetOptionalData(data);
        Ref<IEngManagerEventData> details(data);
        const char* kind = id == EVENT_EngineOpened    ? "opened"
                           : id == EVENT_EngineCreated ? "created"
                           : id == EVENT_EngineSaved   ? "saved"
                           : id == EVENT_EngineClosed  ? "closed"
                                                       : "other";
        events.push_back(std::string(kind) + " " + (details ? details->GetFileName().str() : "?") +
                         (details && !details->GetCmdSource().IsEmpty()
                              ? " " + details->GetCmdSource().str()
                              : ""));
        return 1;
    }
    CitI::Status SenderAttached(Ref<CommonI::IEventSender2>&) override { return 1; }
    CitI::Status SenderDetached(Ref<CommonI::IEventSender2>&) override { return 1; }
    std::vector<std::string> events;
};

class EngineManagerTest : public ::testing::Test {
protected:
    // The manager must answer both as an event sender and as a command executor. The recorder is
    // registered here so that it sees every event of the test.
    void SetUp() override {
        manager = VorT::Factory()->GetEngineManager();
        ASSERT_TRUE(manager);
        sender = static_cast<CommonI::IEventSender2*>(
            manager->GetInterface(CommonI::IEventSender2::IID));
        ASSERT_NE(sender, nullptr);
        ASSERT_NE(manager->GetInterface(ICmdExecutor::IID), nullptr);
        CommonI::IEventListener2* listener = &recorder;
        sender->AddListener(listener);
    }
    void TearDown() override {
        // Closing everything without saving leaves the shared manager empty for the next test. The
        // debug flag is reset because some tests turn it on.
        manager->CloseAllEngines(false);
        CommonI::IEventListener2* listener = &recorder;
        sender->RemoveListener(listener);
        Port_MsgManData::SetDebugEnabled(false);
    }
    // Disables the design's first constraint through its manipulator, as an editor would.
    static bool DisableFirst(const Ref<IEngine>& engine) {
        auto* extendable = static_cast<IExtendable*>(engine->GetInterface(IExtendable::IID));
        Ref<IModelManipulator> manipulator(
            Ref<CitI::IInterface>(extendable->GetHelper(IModelManipulator::IID)));
        auto all = engine->GetAllConstraints(nullptr, false);
        return all->Size() > 0 && manipulator->EnableConstraint(all->Get(0), false);
    }
    ICmdExecutor& Executor() {
        return *static_cast<ICmdExecutor*>(manager->GetInterface(ICmdExecutor::IID));
    }

    Ref<IEngineManager> manager;
    CommonI::IEventSender2* sender = nullptr;
    Recorder recorder;
    VorT::MessageLog log;
    std::vector<std::string>& messages = log.texts;
    // Each test gets a fresh temporary folder, so edits never touch the repository's example.
    Workspace workspace;
};

TEST_F(EngineManagerTest, OpensOnceAnswersQueriesAndSavesTheEdit) {
    auto engine = manager->OpenEngine(workspace.Argument().c_str());
    ASSERT_TRUE(engine) << (messages.empty() ? "" : messages.front());
    // Opening the same argument again gives back the open engine and sends no second event; the
    // next check sees only one.
    EXPECT_EQ(manager->OpenEngine(workspace.Argument().c_str()).get(), engine.get());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"opened " + workspace.Name()});
    EXPECT_EQ(manager->GetActiveEngine().get(), engine.get());
    EXPECT_GT(engine->GetNetNames("", "", "")->Size(), 0);
    EXPECT_GT(engine->GetAllConstraints(nullptr, false)->Size(), 0);
    EXPECT_NE(engine->GetTNM("clk"), nullptr);
    EXPECT_NE(engine->GetGlobalPeriod("clk"), nullptr);
    EXPECT_FALSE(engine->IsModified());
    // Saving writes the edit and clears the flag.
    ASSERT_TRUE(DisableFirst(engine));
    EXPECT_TRUE(engine->IsModified());
    EXPECT_EQ(manager->SaveEngine(Ref<CitI::IInterface>(engine)), 1);
    EXPECT_FALSE(engine->IsModified());
    // The disabled constraint is written with this marker.
    EXPECT_NE(ReadFile(workspace.ucf).find("#DISABLED# "), std::string::npos);
    EXPECT_EQ(recorder.events.back(), "saved " + workspace.Name());
}

TEST_F(EngineManagerTest, AFailedSaveKeepsTheFileTheFlagAndTheDesignOpen) {
    auto engine = manager->OpenEngine(workspace.Argument().c_str());
    ASSERT_TRUE(engine);
    DisableFirst(engine);
    // A folder where the file was: the rename cannot replace it.
    ASSERT_EQ(std::remove(workspace.ucf.c_str()), 0);
    ASSERT_EQ(mkdir(workspace.ucf.c_str(), 0755), 0);
    messages.clear();
    EXPECT_EQ(manager->SaveEngine(Ref<CitI::IInterface>(engine)), 0);
    EXPECT_FALSE(Executor().Execute(("save_file^" + workspace.Name()).c_str()))
        << "the text command reports the failed save";
    EXPECT_TRUE(engine->IsModified());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find(workspace.ucf), std::string::npos) << messages.front();
    // Closing with save asked for fails because the save fails, so the design stays open and no
    // closed event is sent.
    EXPECT_EQ(manager->CloseEngine(engine, true), 0);
    EXPECT_EQ(manager->GetEngineCount(), 1);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"opened " + workspace.Name()});
    // Closing without saving is always possible.
    EXPECT_EQ(manager->CloseEngine(engine, false), 1);
    EXPECT_EQ(manager->GetEngineCount(), 0);
    EXPECT_EQ(recorder.events.back(), "closed " + workspace.Name());
}

TEST_F(EngineManagerTest, SaveAsWritesTheNewFileAndKeepsTheOriginal) {
    auto engine = manager->OpenEngine(workspace.Argument().c_str());
    ASSERT_TRUE(engine);
    const std::string original = ReadFile(workspace.ucf);
    DisableFirst(engine);
    const std::string copy = workspace.folder + "/copy.ucf";
    // The argument renames the design to "copy" and writes the new file. The old file stays
    // unchanged, and the old name is no longer registered.
    EXPECT_EQ(manager->SaveEngineAs(Ref<CitI::IInterface>(engine), ("copy|" + copy).c_str()), 1);
    EXPECT_EQ(ReadFile(workspace.ucf), original);
    EXPECT_NE(ReadFile(copy).find("#DISABLED# "), std::string::npos);
    EXPECT_EQ(manager->GetFileName(engine).str(), "copy");
    EXPECT_FALSE(manager->GetEngine(workspace.Name().c_str()));
    EXPECT_EQ(recorder.events.back(), "saved copy");
}

TEST_F(EngineManagerTest, EmptyEngineArgumentsAreRefused) {
    // Null engines are refused with 0 and produce no events.
    EXPECT_EQ(manager->SaveEngine(nullptr), 0);
    EXPECT_EQ(manager->SaveEngineAs(nullptr, "x|y.ucf"), 0);
    EXPECT_EQ(manager->CloseEngine(nullptr, true), 0);
    EXPECT_TRUE(recorder.events.empty());
}

// The save here has no edits, so it must keep the file byte for byte.
TEST_F(EngineManagerTest, TextCommandsDriveTheSameOperations) {
    const std::string before = ReadFile(workspace.ucf);
    // The source set here is attached to each event the commands cause; it is cleared at the end
    // because the manager is shared.
    Executor().SetCmdSource("script");
    EXPECT_TRUE(Executor().Execute(("open_file^" + workspace.Argument()).c_str()));
    EXPECT_TRUE(Executor().Execute(("save_file^" + workspace.Name()).c_str()));
    EXPECT_EQ(ReadFile(workspace.ucf), before);
    EXPECT_TRUE(Executor().Execute(("close_file^" + workspace.Name()).c_str()));
    // A command is its name and its argument joined by "^". Saving a name that is not open fails,
    // and so does an unknown command.
    EXPECT_TRUE(Executor().Execute("new_file^untitled"));
    EXPECT_FALSE(Executor().Execute("save_file^nothing-open"));
    EXPECT_FALSE(Executor().Execute("frobnicate^x"));
    Executor().SetCmdSource("");
    const std::vector<std::string> expected = {
        "opened " + workspace.Name() + " script", "saved " + workspace.Name() + " script",
        "closed " + workspace.Name() + " script", "created untitled script"};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(EngineManagerTest, AMissingNetlistFailsWithAMessageAndATrace) {
    // With debug output on, the failure also leaves a trace message alongside the one that names
    // the missing netlist.
    Port_MsgManData::SetDebugEnabled(true);
    EXPECT_FALSE(manager->OpenEngine((workspace.folder + "/missing|" + workspace.ucf).c_str()));
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const auto& m) { return m.find("missing") != std::string::npos; }));
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Cannot create ENE component\n"),
              messages.end());
    EXPECT_EQ(manager->GetEngineCount(), 0);
}

TEST_F(EngineManagerTest, AProjectFileIsReadAloneAndTraced) {
    const std::string project = workspace.folder + "/demo.vpr";
    std::ofstream(project) << "netlist = " << Repo() << "/examples/demo/demo.json\n"
                           << "constraints = demo.ucf\npart = aurelia-cg196-2\n";
    Port_MsgManData::SetDebugEnabled(true);
    // The constraints part of the argument is empty, so the design comes from the project file
    // alone, which the debug trace names.
    auto engine = manager->OpenEngine(("demo||" + project).c_str());
    ASSERT_TRUE(engine);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Helm File: " + project + "\n"),
              messages.end());
    EXPECT_GT(engine->GetAllConstraints(nullptr, false)->Size(), 0);
}

TEST_F(EngineManagerTest, ClosingAllClosesTheLastFirst) {
    for (const char* name : {"one", "two", "three"})
        ASSERT_TRUE(manager->NewEngine(name));
    recorder.events.clear();
    // Designs are closed newest first, and none stays active afterwards.
    EXPECT_EQ(manager->CloseAllEngines(false), 1);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"closed three", "closed two", "closed one"}));
    EXPECT_EQ(manager->GetEngineCount(), 0);
    EXPECT_FALSE(manager->GetActiveEngine());
}

TEST_F(EngineManagerTest, ClosingAllKeepsEachDesignThatCouldNotBeSavedAndSaysSo) {
    // Each design has its own netlist copy and so its own name; only the middle one is made
    // unsavable below.
    Workspace designs[3] = {Workspace(true), Workspace(true), Workspace(true)};
    std::vector<Ref<IEngine>> engines;
    for (const auto& design : designs) {
        engines.push_back(manager->OpenEngine(design.Argument().c_str()));
        ASSERT_TRUE(engines.back()) << (messages.empty() ? "" : messages.front());
        ASSERT_TRUE(DisableFirst(engines.back()));
    }
    // A folder where the middle design's file was: its save cannot replace it.
    ASSERT_EQ(std::remove(designs[1].ucf.c_str()), 0);
    ASSERT_EQ(mkdir(designs[1].ucf.c_str(), 0755), 0);
    recorder.events.clear();
    messages.clear();

    // The others are saved and closed, newest first, while the middle one stays registered, active
    // and modified. The one message names its file.
    EXPECT_EQ(manager->CloseAllEngines(true), 0) << "a design is still open with unsaved edits";
    const std::vector<std::string> expected = {
        "saved " + designs[2].Name(), "closed " + designs[2].Name(), "saved " + designs[0].Name(),
        "closed " + designs[0].Name()};
    EXPECT_EQ(recorder.events, expected) << "the others are saved and closed, last first";
    for (int i : {0, 2})
        EXPECT_NE(ReadFile(designs[i].ucf).find("#DISABLED# "), std::string::npos)
            << "design " << i;
    ASSERT_EQ(manager->GetEngineCount(), 1);
    EXPECT_EQ(manager->GetEngine(0).get(), engines[1].get());
    EXPECT_EQ(manager->GetEngine(designs[1].Name().c_str()).get(), engines[1].get())
        << "still registered under its name";
    EXPECT_EQ(manager->GetActiveEngine().get(), engines[1].get());
    EXPECT_TRUE(engines[1]->IsModified());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find(designs[1].ucf), std::string::npos) << messages.front();

    EXPECT_EQ(manager->CloseAllEngines(false), 1) << "closing without saving always succeeds";
    EXPECT_EQ(manager->GetEngineCount(), 0);
}

TEST_F(EngineManagerTest, ClosingTheActiveDesignMakesTheFirstStillOpenActive) {
    struct Row {
        int active, closed;
        const char* activeAfter;
    };
    const char* names[] = {"one", "two", "three"};
    // For example, in the first row "three" is both active and closed, so "one" becomes active; in
    // row {1, 0}, closing "one" leaves "two" active.
    const Row rows[] = {
        {2, 2, "one"}, // the newest was active: the first, not the last left
        {0, 0, "two"}, {1, 1, "one"}, {0, 2, "one"}, // closing another leaves the active one
        {1, 0, "two"},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        std::vector<Ref<IEngine>> engines;
        for (const char* name : names)
            engines.push_back(manager->NewEngine(name));
        manager->SetActiveEngine(engines[rows[r].active]);
        EXPECT_EQ(manager->CloseEngine(engines[rows[r].closed], false), 1) << "row " << r;
        EXPECT_EQ(manager->GetActiveEngine().get(), manager->GetEngine(rows[r].activeAfter).get())
            << "row " << r;
        EXPECT_EQ(manager->GetFileName(manager->GetActiveEngine()).str(), rows[r].activeAfter)
            << "row " << r;
        // Each row starts again from three fresh designs.
        manager->CloseAllEngines(false);
    }
    auto only = manager->NewEngine("only");
    manager->CloseEngine(only, false);
    EXPECT_FALSE(manager->GetActiveEngine()) << "closing the only design leaves none active";
}

TEST_F(EngineManagerTest, CloseFileClosesAModifiedDesignWithoutSavingIt) {
    const std::string before = ReadFile(workspace.ucf);
    auto engine = manager->OpenEngine(workspace.Argument().c_str());
    ASSERT_TRUE(engine);
    ASSERT_TRUE(DisableFirst(engine));
    recorder.events.clear();
    // close_file drops the edit instead of saving it, so the file is unchanged and no saved event
    // is sent.
    EXPECT_TRUE(Executor().Execute(("close_file^" + workspace.Name()).c_str()));
    EXPECT_EQ(manager->GetEngineCount(), 0);
    EXPECT_EQ(ReadFile(workspace.ucf), before) << "the edit is dropped, not written";
    EXPECT_EQ(recorder.events, std::vector<std::string>{"closed " + workspace.Name()});
}

TEST_F(EngineManagerTest, ABrokenDesignFailsOnEveryRoadAndRegistersNothing) {
    // A netlist cut off in the middle of its text.
    std::ofstream(workspace.folder + "/broken.json") << "{\"modules\": [";
    const std::string broken = workspace.folder + "/broken";
    EXPECT_FALSE(manager->OpenEngine((broken + "|" + workspace.ucf).c_str()));
    EXPECT_FALSE(Executor().Execute(("open_file^" + broken + "|" + workspace.ucf).c_str()));
    EXPECT_FALSE(VorT::Factory()->LoadDesign(workspace.ucf.c_str(), broken.c_str(), ""));
    EXPECT_EQ(manager->GetEngineCount(), 0);
    EXPECT_FALSE(manager->GetEngine(broken.c_str()));
    // Each of the three ways of opening logs exactly one message naming the broken file, and
    // nothing is registered or announced.
    EXPECT_EQ(messages.size(), 3u);
    for (const auto& m : messages)
        EXPECT_NE(m.find("broken.json"), std::string::npos) << m;
    EXPECT_TRUE(recorder.events.empty());
}

} // namespace
