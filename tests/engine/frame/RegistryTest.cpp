// Loads the engine library by name, as a front end does; the test is not linked to it.
#include "CitP/Factory.h"
#include "MessageLog.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FactoryRef = CommonI::RefCountPtr<VorI::Engine::IFactory>;

// Loads the library by its name and then asks the registry for the engine library class. The
// EXPECT means every call also checks that the load succeeded.
FactoryRef LoadEngine() {
    EXPECT_TRUE(CitP::Factory::LoadLibraryFactory("libVorC_Engine"));
    return FactoryRef(CitP::Factory::CreateInstanceRef(VorI::Engine::CLSID_EngineLibrary));
}

TEST(RegistryTest, EngineLibraryLoadsByNameAndHandsOutOneFactory) {
    FactoryRef first = LoadEngine();
    ASSERT_TRUE(first);
    // Loading the registered library again must not run its entry, which would register a
    // new factory.
    FactoryRef second = LoadEngine();
    // The second load returns the very same object, so loading the library again did not register
    // another factory.
    EXPECT_EQ(first.get(), second.get()) << "every instance is the one registered factory";

    CitI::IInterface* root = first->GetInterface(CitI::IInterface::IID);
    EXPECT_EQ(root, static_cast<CitI::IInterface*>(first.get()));
    // The engine factory also answers as a generic class factory, which refuses identifiers that
    // are not registered classes.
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
    // Only exact lower-case family names are supported; upper case, a trailing space, a missing or
    // an extra letter, and a name without its digit are all refused.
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
    // Names with a path part or an empty name are refused. Each other library fails at a different
    // stage of loading, and each row expects the phrase for that stage.
    const Row rows[] = {
        {"../libVorC_Engine", "refused"},
        {"sub/libVorC_Engine", "refused"},
        {"", "refused"},
        {"libNoSuchComponent", "not found"},
        {"libVorT_NoEntry", "has no InstFactoryEntry"},
        {"libVorT_EmptyEntry", "registered no class factory"},
        {"libVorT_OtherClass", "does not register class"},
    };
    for (const auto& r : rows) {
        // A fresh log for each row, so the check that exactly one message was written applies to
        // that row alone.
        VorT::MessageLog messages;
        EXPECT_FALSE(
            CitP::Factory::LoadLibraryFactoryFor(r.name, VorI::Engine::CLSID_EngineLibrary))
            << r.name;
        ASSERT_EQ(messages.texts.size(), 1u) << r.name;
        EXPECT_NE(messages.texts[0].find(r.expectedInMessage), std::string::npos)
            << r.name << ": " << messages.texts[0];
    }
    EXPECT_FALSE(CitP::Factory::CreateInstanceRef(Port::Quid(9, 9, 9, 9)))
        << "an unknown class gives null";
}

// A class factory that counts its own references and reports its destruction.
class CountingFactory : public CitI::IFactory, public CommonI::IRefCount {
public:
    explicit CountingFactory(bool& destroyed) : destroyed_(destroyed) {}
    ~CountingFactory() override { destroyed_ = true; }
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == CommonI::IRefCount::IID)
            return static_cast<CommonI::IRefCount*>(this);
        if (iid == CitI::IFactory::IID || iid == CitI::IInterface::IID)
            return static_cast<CitI::IFactory*>(this);
        return nullptr;
    }
    // Hands out itself with an added reference, so the caller's release keeps the count balanced.
    CitI::IInterface* CreateInstance(const Port::Quid&) override {
        AddReference();
        return static_cast<CitI::IFactory*>(this);
    }
    CitI::Status AddReference() override {
        ++count;
        return 1;
    }
    CitI::Status Release() override {
        if (--count == 0)
            delete this;
        return 1;
    }
    CitI::Status GetReferenceCount(int* out) override {
        *out = count;
        return 1;
    }
    int count = 1;

private:
    bool& destroyed_;
};

TEST(RegistryTest, ALaterRegistrationReplacesAndReleasesTheEarlier) {
    const Port::Quid classId(0xC1A55, 1, 2, 3);
    bool firstGone = false, secondGone = false;
    auto* first = new CountingFactory(firstGone);
    // The registry adds its own reference, so the Release below leaves the count at 1 and the
    // factory alive.
    CitP::Factory::RegisterFactory(classId, first);
    first->Release();
    EXPECT_FALSE(firstGone) << "the registry keeps its own reference";
    auto* second = new CountingFactory(secondGone);
    // Registering a second factory under the same class releases the first one's last reference,
    // which destroys it.
    CitP::Factory::RegisterFactory(classId, second);
    second->Release();
    EXPECT_TRUE(firstGone) << "replaced and released";
    auto instance = CitP::Factory::CreateInstanceRef(classId);
    EXPECT_EQ(instance.get(), static_cast<CitI::IInterface*>(static_cast<CitI::IFactory*>(second)));
    instance.reset();
    // Registering null drops the registry's reference, which is the second factory's last one, and
    // removes the class.
    CitP::Factory::RegisterFactory(classId, nullptr);
    EXPECT_TRUE(secondGone) << "a null registration removes the class";
    EXPECT_FALSE(CitP::Factory::IsRegistered(classId));
}

} // namespace
