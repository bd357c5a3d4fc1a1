// Loads the engine library by name, as a front end does; the test is not linked to it.
#include "CitP/Factory.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FactoryRef = CommonI::RefCountPtr<VorI::Engine::IFactory>;

class CapturedMessages {
public:
    CapturedMessages() {
        old_ = Port_MsgManData::SetSink([this](const Port_Message& m) { texts.push_back(m.text); });
    }
    ~CapturedMessages() { Port_MsgManData::SetSink(old_); }
    std::vector<std::string> texts;

private:
    Port_MsgSink old_;
};

FactoryRef LoadEngine() {
    EXPECT_TRUE(CitP::Factory::LoadLibraryFactory("libVorC_Engine"));
    return FactoryRef(CitP::Factory::CreateInstanceRef(VorI::Engine::CLSID_EngineLibrary));
}

TEST(RegistryTest, EngineLibraryLoadsByNameAndHandsOutOneFactory) {
    FactoryRef first = LoadEngine();
    ASSERT_TRUE(first);
    FactoryRef second = LoadEngine();
    EXPECT_EQ(first.get(), second.get()) << "every instance is the one registered factory";

    CitI::IInterface* root = first->GetInterface(CitI::IInterface::IID);
    EXPECT_EQ(root, static_cast<CitI::IInterface*>(first.get()));
    auto* classFactory = static_cast<CitI::IFactory*>(first->GetInterface(CitI::IFactory::IID));
    ASSERT_NE(classFactory, nullptr);
    EXPECT_EQ(classFactory->CreateInstance(VorI::Engine::IFactory::IID), nullptr)
        << "an interface identifier is not a class";
    EXPECT_EQ(classFactory->CreateInstance(Port::Quid(1, 2, 3, 4)), nullptr);
}

TEST(RegistryTest, FamilyTestIsExactAndCaseSensitive) {
    FactoryRef factory = LoadEngine();
    ASSERT_TRUE(factory);
    struct Row {
        const char* family;
        bool supported;
    };
    const Row rows[] = {{"aurelia", true}, {"zephyr2", true},   {"wren", true},
                        {"", false},       {"Aurelia", false},  {"aurelia ", false},
                        {"aureli", false}, {"aureliaa", false}, {"zephyr", false}};
    for (const auto& r : rows)
        EXPECT_EQ(factory->IsFamilySupported(r.family), r.supported) << "'" << r.family << "'";
}

TEST(RegistryTest, BadRequestsFailWithOneClearMessage) {
    struct Row {
        const char* name;
        const char* expectedInMessage;
    };
    const Row rows[] = {
        {"../libVorC_Engine", "refused"},
        {"sub/libVorC_Engine", "refused"},
        {"", "refused"},
        {"libNoSuchComponent", "not found"},
        {"libVorT_NoEntry", "has no InstFactoryEntry"},
        {"libVorT_EmptyEntry", "registered no class factory"},
    };
    for (const auto& r : rows) {
        CapturedMessages messages;
        EXPECT_FALSE(CitP::Factory::LoadLibraryFactory(r.name)) << r.name;
        ASSERT_EQ(messages.texts.size(), 1u) << r.name;
        EXPECT_NE(messages.texts[0].find(r.expectedInMessage), std::string::npos)
            << r.name << ": " << messages.texts[0];
    }
    EXPECT_FALSE(CitP::Factory::CreateInstanceRef(Port::Quid(9, 9, 9, 9)))
        << "an unknown class gives null";
}

} // namespace
