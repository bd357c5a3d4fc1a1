// The process-wide shared-object record: creation, sharing and release by use count.
#include "Util/SharedResourceMgr.h"
#include "Util/UtilSharedObject.h"

#include <gtest/gtest.h>

namespace {

// Raises the static live count on construction and lowers it on destruction, so the test can see
// exactly when the record deletes an object.
struct Counted {
    explicit Counted(const int*) { ++live; }
    ~Counted() { --live; }
    static int live;
};
int Counted::live = 0;

using Shared = Util::SharedObject<Counted, const int*>;

// Create and Get each count one use, so key a reaches a count of 2 and needs two releases before
// its object goes. The record stays registered while key b still holds an object, and leaves the
// registry with that last object.
TEST(SharedObject, AnObjectLivesUntilItsLastUseAndTheRecordUntilItsLastObject) {
    const int a = 0, b = 0;
    Counted* first = Shared::Instance(&a).Create(&a);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(Util::Details::SharedResourceMgr::find(Shared::RegistryKey()), nullptr);
    EXPECT_EQ(Shared::Instance(&a).Get(&a), first);
    EXPECT_EQ(Shared::Instance(&a).UseCount(&a), 2u);
    Counted* second = Shared::Instance(&b).Create(&b);
    EXPECT_EQ(Counted::live, 2);

    Shared::Instance(&a).Release(first);
    EXPECT_EQ(Counted::live, 2);
    Shared::Instance(&a).Release(first);
    EXPECT_EQ(Counted::live, 1);
    EXPECT_NE(Util::Details::SharedResourceMgr::find(Shared::RegistryKey()), nullptr);
    Shared::Instance(&b).Release(second);
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(Util::Details::SharedResourceMgr::find(Shared::RegistryKey()), nullptr);
    // Instance registers a fresh record even though no key holds an object, so the erase below
    // removes it again and the next test starts with no record.
    Shared::Instance(&b).Release(nullptr);
    Util::Details::SharedResourceMgr::erase(Shared::RegistryKey());
}

// A second Create for a key that already has an object throws IllegalMethodCalledException, which
// carries the message and the component of the throwing site; the first object stays alive and is
// released at the end.
TEST(SharedObject, ASecondCreateIsRefusedWithTheMessage) {
    const int key = 0;
    Counted* made = Shared::Instance(&key).Create(&key);
    try {
        Shared::Instance(&key).Create(&key);
        FAIL() << "a second Create must throw";
    } catch (const Util::IllegalMethodCalledException& e) {
        EXPECT_EQ(e.What(), "Shared Object already exists. Use Get() instead of Create().\n");
        EXPECT_EQ(e.Line(), 524);
        EXPECT_EQ(e.Component(), "VorpalC");
    }
    const std::string registryKey = Shared::RegistryKey();
    // The registry key is built from the spelled type names of both template arguments run
    // together, so it contains the object type and the key type.
    EXPECT_NE(registryKey.find("Countedint const*"), std::string::npos) << registryKey;
    Shared::Instance(&key).Release(made);
    EXPECT_EQ(Counted::live, 0);
}

} // namespace
