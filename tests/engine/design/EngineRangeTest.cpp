// The device-range queries and the sharing of speed controllers between engines.
#include "EngineDoubles.h"
#include "EngineTestSupport.h"

#include "Dly/Dly_SpeedController.h"
#include "PM/PM_PIC.h"
#include "Port/MsgMan.h"
#include "Util/UtilSharedObject.h"

#include <gtest/gtest.h>

namespace {

using namespace VorT;
template <class T> using Ref = CommonI::RefCountPtr<T>;
using Shared = Util::SharedObject<Dly_SpeedController, const PM_PIC*>;

// True while the shared-object registry still holds an entry for the controller type.
bool RecordExists() {
    return Util::Details::SharedResourceMgr::find(Shared::RegistryKey()) != nullptr;
}

struct StatusLog {
    // Keeps status messages with their source file and line, and puts the previous sink back on
    // destruction, so other tests are not affected.
    StatusLog() {
        previous = Port_MsgManData::SetSink([this](const Port_Message& m) {
            if (m.severity == Port_Message::Severity::Status)
                texts.push_back(m.text + " @" + m.sourceFile + ":" + std::to_string(m.sourceLine));
        });
    }
    ~StatusLog() { Port_MsgManData::SetSink(previous); }
    std::vector<std::string> texts;
    Port_MsgSink previous;
};

TEST(EngineRanges, QueriesWithoutADeviceGiveFalseAndWriteNothing) {
    PM_PIC unknown("nosuch-x-1");
    FakeNetlistEngine ene;
    auto engine = Factory()->CreateEngine();
    // The outputs start at -1 so that any write by a failing query would show.
    double low = -1, high = -1;
    EXPECT_FALSE(engine->GetDeviceVoltageRange(&low, &high)) << "no netlist engine";
    engine->SetExpandedNetlistEngine(Ref<CitI::IInterface>(&ene));
    EXPECT_FALSE(engine->GetDeviceTemperatureRange(&low, &high)) << "no personality";
    ene.personality = &unknown;
    EXPECT_FALSE(engine->GetDeviceVoltageRange(&low, &high)) << "no package";
    PM_PIC known("aurelia-cg196-2");
    ene.personality = &known;
    // A null output pointer makes the query fail without writing the other output.
    EXPECT_FALSE(engine->GetDeviceVoltageRange(nullptr, &high));
    EXPECT_FALSE(engine->GetDeviceTemperatureRange(&low, nullptr));
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, -1);
    engine->SetExpandedNetlistEngine(nullptr);
}

TEST(EngineRanges, VoltageQueriesReportLoadingAndReuseTheController) {
    PM_PIC pic("aurelia-cg196-2");
    FakeNetlistEngine ene;
    ene.personality = &pic;
    StatusLog log;
    {
        auto engine = Factory()->CreateEngine();
        engine->SetExpandedNetlistEngine(Ref<CitI::IInterface>(&ene));
        double low = 0, high = 0;
        ASSERT_TRUE(engine->GetDeviceVoltageRange(&low, &high));
        EXPECT_DOUBLE_EQ(low, 1.14);
        ASSERT_TRUE(engine->GetDeviceVoltageRange(&low, &high));
        ASSERT_TRUE(engine->GetDeviceTemperatureRange(&low, &high));
        EXPECT_EQ(high, 85);
        // While the engine lives, it holds the controller once, though it was queried three times.
        EXPECT_EQ(Shared::Instance(&pic).UseCount(&pic), 1u);
    }
    const std::string loading = "Loading speed info...\n @../s/SEngine:744";
    // Three queries produce two loading messages, both with the same source location.
    EXPECT_EQ(log.texts, (std::vector<std::string>{loading, loading}));
    // Destroying the engine removes the registry entry.
    EXPECT_FALSE(RecordExists());
}

TEST(EngineRanges, EnginesOnOnePersonalityShareItsController) {
    PM_PIC pic("aurelia-cg196-2");
    PM_PIC other("umbra-vq44-7");
    FakeNetlistEngine ene;
    ene.personality = &pic;
    StatusLog quiet;
    double low = 0, high = 0;
    auto first = Factory()->CreateEngine();
    auto second = Factory()->CreateEngine();
    first->SetExpandedNetlistEngine(Ref<CitI::IInterface>(&ene));
    second->SetExpandedNetlistEngine(Ref<CitI::IInterface>(&ene));
    ASSERT_TRUE(first->GetDeviceTemperatureRange(&low, &high));
    ASSERT_TRUE(second->GetDeviceTemperatureRange(&low, &high));
    // Both engines hold the same controller, counted twice under the personality.
    EXPECT_EQ(Shared::Instance(&pic).UseCount(&pic), 2u);
    first = nullptr;
    EXPECT_EQ(Shared::Instance(&pic).UseCount(&pic), 1u);
    // The engine gives back under the personality it took the controller with.
    ene.personality = &other;
    second->SetExpandedNetlistEngine(nullptr);
    second = nullptr;
    // The entry is removed even though the personality changed before the second engine let go.
    EXPECT_FALSE(RecordExists());
}

} // namespace
