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

// A fresh folder holding a copy of the example's constraints file.
struct Workspace {
    Workspace() { VorT::WriteFile(ucf, ReadFile(Repo() + "/examples/demo/demo.ucf")); }
    std::string Argument() const { return Name() + "|" + ucf; }
    std::string Name() const { return Repo() + "/examples/demo/demo"; }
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
    void SetUp() override {
        manager = VorT::Factory()->GetEngineManager();
        ASSERT_TRUE(manager);
        sender = static_cast<CommonI::IEventSender2*>(
            manager->GetInterface(CommonI::IEventSender2::IID));
        ASSERT_NE(sender, nullptr);
        CommonI::IEventListener2* listener = &recorder;
        sender->AddListener(listener);
    }
    void TearDown() override {
        manager->CloseAllEngines(false);
        CommonI::IEventListener2* listener = &recorder;
        sender->RemoveListener(listener);
        Port_MsgManData::SetDebugEnabled(false);
    }
    Ref<IModelManipulator> Manipulator(const Ref<IEngine>& engine) {
        auto* extendable = static_cast<IExtendable*>(engine->GetInterface(IExtendable::IID));
        return Ref<IModelManipulator>(
            Ref<CitI::IInterface>(extendable->GetHelper(IModelManipulator::IID)));
    }
    Cs_Constraint* FirstConstraint(const Ref<IEngine>& engine) {
        auto all = engine->GetAllConstraints(nullptr, false);
        return all->Size() > 0 ? all->Get(0) : nullptr;
    }

    Ref<IEngineManager> manager;
    CommonI::IEventSender2* sender = nullptr;
    Recorder recorder;
    VorT::MessageLog log;
    std::vector<std::string>& messages = log.texts;
    Workspace workspace;
};

TEST_F(EngineManagerTest, OpensOnceAndAnswersQueriesOnTheDesign) {
    auto engine = manager->OpenEngine(workspace.Argument().c_str());
    ASSERT_TRUE(engine) << (messages.empty() ? "" : messages.front());
    EXPECT_EQ(manager->OpenEngine(workspace.Argument().c_str()).get(), engine.get());
    EXPECT_EQ(recorder.events, std::vector<std::string>{"opened " + workspace.Name()});
    EXPECT_EQ(manager->GetActiveEngine().get(), engine.get());
    EXPECT_GT(engine->GetNetNames("", "", "")->Size(), 0);
    EXPECT_GT(engine->GetAllConstraints(nullptr, false)->Size(), 0);
    EXPECT_NE(engine->GetTNM("clk"), nullptr);
    EXPECT_NE(engine->GetGlobalPeriod("clk"), nullptr);
    EXPECT_FALSE(engine->IsModified());
}

TEST_F(EngineManagerTest, SavingWritesTheEditAndClearsTheFlag) {
    auto engine = manager->OpenEngine(workspace.Argument().c_str());
    ASSERT_TRUE(engine);
    ASSERT_TRUE(Manipulator(engine)->EnableConstraint(FirstConstraint(engine), false));
    EXPECT_TRUE(engine->IsModified());
    EXPECT_EQ(manager->SaveEngine(Ref<CitI::IInterface>(engine)), 1);
    EXPECT_FALSE(engine->IsModified());
    EXPECT_NE(ReadFile(workspace.ucf).find("#DISABLED# "), std::string::npos);
    EXPECT_EQ(recorder.events.back(), "saved " + workspace.Name());
}

TEST_F(EngineManagerTest, AFailedSaveKeepsTheFileTheFlagAndTheDesignOpen) {
    auto engine = manager->OpenEngine(workspace.Argument().c_str());
    ASSERT_TRUE(engine);
    Manipulator(engine)->EnableConstraint(FirstConstraint(engine), false);
    // A folder where the file was: the rename cannot replace it.
    ASSERT_EQ(std::remove(workspace.ucf.c_str()), 0);
    ASSERT_EQ(mkdir(workspace.ucf.c_str(), 0755), 0);
    messages.clear();
    EXPECT_EQ(manager->SaveEngine(Ref<CitI::IInterface>(engine)), 0);
    auto* executor = static_cast<ICmdExecutor*>(manager->GetInterface(ICmdExecutor::IID));
    EXPECT_FALSE(executor->Execute(("save_file^" + workspace.Name()).c_str()))
        << "the text command reports the failed save";
    EXPECT_TRUE(engine->IsModified());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find(workspace.ucf), std::string::npos) << messages.front();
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
    Manipulator(engine)->EnableConstraint(FirstConstraint(engine), false);
    const std::string copy = workspace.folder + "/copy.ucf";
    EXPECT_EQ(manager->SaveEngineAs(Ref<CitI::IInterface>(engine), ("copy|" + copy).c_str()), 1);
    EXPECT_EQ(ReadFile(workspace.ucf), original);
    EXPECT_NE(ReadFile(copy).find("#DISABLED# "), std::string::npos);
    EXPECT_EQ(manager->GetFileName(engine).str(), "copy");
    EXPECT_FALSE(manager->GetEngine(workspace.Name().c_str()));
    EXPECT_EQ(recorder.events.back(), "saved copy");
}

TEST_F(EngineManagerTest, EmptyEngineArgumentsAreRefused) {
    EXPECT_EQ(manager->SaveEngine(nullptr), 0);
    EXPECT_EQ(manager->SaveEngineAs(nullptr, "x|y.ucf"), 0);
    EXPECT_EQ(manager->CloseEngine(nullptr, true), 0);
    EXPECT_TRUE(recorder.events.empty());
}

// The save here has no edits, so it must keep the file byte for byte.
TEST_F(EngineManagerTest, TextCommandsDriveTheSameOperations) {
    const std::string before = ReadFile(workspace.ucf);
    auto* executor = static_cast<ICmdExecutor*>(manager->GetInterface(ICmdExecutor::IID));
    ASSERT_NE(executor, nullptr);
    executor->SetCmdSource("script");
    EXPECT_TRUE(executor->Execute(("open_file^" + workspace.Argument()).c_str()));
    EXPECT_TRUE(executor->Execute(("save_file^" + workspace.Name()).c_str()));
    EXPECT_EQ(ReadFile(workspace.ucf), before);
    EXPECT_TRUE(executor->Execute(("close_file^" + workspace.Name()).c_str()));
    EXPECT_TRUE(executor->Execute("new_file^untitled"));
    EXPECT_FALSE(executor->Execute("save_file^nothing-open"));
    EXPECT_FALSE(executor->Execute("frobnicate^x"));
    executor->SetCmdSource("");
    const std::vector<std::string> expected = {
        "opened " + workspace.Name() + " script", "saved " + workspace.Name() + " script",
        "closed " + workspace.Name() + " script", "created untitled script"};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(EngineManagerTest, AMissingNetlistFailsWithAMessageAndATrace) {
    Port_MsgManData::SetDebugEnabled(true);
    EXPECT_FALSE(manager->OpenEngine((workspace.folder + "/missing|" + workspace.ucf).c_str()));
    bool named = false;
    bool traced = false;
    for (const auto& m : messages) {
        named = named || m.find("missing") != std::string::npos;
        traced = traced || m == "Cannot create ENE component\n";
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(traced);
    EXPECT_EQ(manager->GetEngineCount(), 0);
}

TEST_F(EngineManagerTest, AProjectFileIsReadAloneAndTraced) {
    const std::string project = workspace.folder + "/demo.vpr";
    std::ofstream(project) << "netlist = " << Repo() << "/examples/demo/demo.json\n"
                           << "constraints = demo.ucf\npart = aurelia-cg196-2\n";
    Port_MsgManData::SetDebugEnabled(true);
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
    EXPECT_EQ(manager->CloseAllEngines(false), 1);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"closed three", "closed two", "closed one"}));
    EXPECT_EQ(manager->GetEngineCount(), 0);
    EXPECT_FALSE(manager->GetActiveEngine());
}

TEST_F(EngineManagerTest, ABrokenDesignFailsOnEveryRoadAndRegistersNothing) {
    std::ofstream(workspace.folder + "/broken.json") << "{\"modules\": [";
    const std::string broken = workspace.folder + "/broken";
    auto* executor = static_cast<ICmdExecutor*>(manager->GetInterface(ICmdExecutor::IID));
    EXPECT_FALSE(manager->OpenEngine((broken + "|" + workspace.ucf).c_str()));
    EXPECT_FALSE(executor->Execute(("open_file^" + broken + "|" + workspace.ucf).c_str()));
    EXPECT_FALSE(VorT::Factory()->LoadDesign(workspace.ucf.c_str(), broken.c_str(), ""));
    EXPECT_EQ(manager->GetEngineCount(), 0);
    EXPECT_FALSE(manager->GetEngine(broken.c_str()));
    EXPECT_EQ(messages.size(), 3u);
    for (const auto& m : messages)
        EXPECT_NE(m.find("broken.json"), std::string::npos) << m;
    EXPECT_TRUE(recorder.events.empty());
}

} // namespace
