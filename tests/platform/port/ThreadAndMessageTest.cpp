/*
 * Tests the message manager's sink and the thread guards. A sink installed with SetSink receives
 * each issued message with its severity, origin and formatted text, and receives debug messages
 * only while debug output is enabled. Four threads raising one counter under a Port_ThrGuard on a
 * shared mutex must lose no increment, and the holder of a recursive lock may take it again.
 */
#include "Port/MsgMan.h"
#include "Port/Thread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MessageManagerTest, SinkReceivesComponentPlaceAndFormattedText) {
    std::vector<Port_Message> seen;
    // SetSink returns the sink it replaces, and that sink is put back before any assertion, so a
    // failing check cannot leave the capture installed for later tests.
    auto old = Port_MsgManData::SetSink([&](const Port_Message& m) { seen.push_back(m); });
    auto origin = Port_MsgManData::createObject("VorpalC", "engine/x.cpp", 12, "1.4");
    origin.issueError("cannot open '%s' (%d)", "top.ucf", 2);
    origin.issueStatus("%d constraints", 7);
    Port_MsgManData::SetDebugEnabled(false);
    Port_MsgManData::debugStub("hidden %d", 1);
    Port_MsgManData::SetDebugEnabled(true);
    Port_MsgManData::debugStub("shown %d", 2);
    Port_MsgManData::SetDebugEnabled(false);
    Port_MsgManData::SetSink(old);

    // Three messages arrive: the error, the status, and only the debug message sent while debug
    // output was enabled.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].severity, Port_Message::Severity::Error);
    EXPECT_EQ(seen[0].component, "VorpalC");
    EXPECT_EQ(seen[0].sourceFile, "engine/x.cpp");
    EXPECT_EQ(seen[0].sourceLine, 12);
    EXPECT_EQ(seen[0].revision, "1.4");
    EXPECT_EQ(seen[0].text, "cannot open 'top.ucf' (2)");
    EXPECT_EQ(seen[1].severity, Port_Message::Severity::Status);
    EXPECT_EQ(seen[2].text, "shown 2");
}

TEST(ThreadLibraryTest, GuardsSerialiseAndRecursiveLockReenters) {
    Port_ThrMutex mutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                Port_ThrGuard<Port_ThrMutex> guard(mutex);
                ++counter;
            }
        });
    for (auto& t : threads)
        t.join();
    // 4 threads times 10000 increments give 40000; an increment lost outside the guard would leave
    // a smaller total.
    EXPECT_EQ(counter, 40000);

    Port_ThrRecursiveLock lock;
    Port_ThrGuard<Port_ThrRecursiveLock> outer(lock);
    Port_ThrGuard<Port_ThrRecursiveLock> inner(lock);
    SUCCEED() << "the holder may retake a recursive lock";
}

} // namespace
