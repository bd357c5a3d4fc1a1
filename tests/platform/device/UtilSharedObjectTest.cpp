/*
 * Tests Util::SharedObject keyed by PM_PIC pointers. One record, found in the registry under
 * RegistryKey, holds one object per key together with a use count. Create makes the object and
 * counts one use, Get returns it and counts another, and Release drops one use. Release deletes
 * the object when its count reaches zero, and unregisters the record once no key holds an object.
 * Counted's static live count lets each test see the moment a deletion happens.
 */
#include "Util/UtilSharedObject.h"
#include "PM/PM_PIC.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace SharedObjectFixtures {

// Counts live instances, so a test sees exactly when the record deletes one.
struct Counted {
    explicit Counted(const PM_PIC* key) : key(key) { ++live; }
    ~Counted() { --live; }
    const PM_PIC* key;
    static int live;
};
int Counted::live = 0;

} // namespace SharedObjectFixtures

namespace {

using SharedObjectFixtures::Counted;
using Shared = Util::SharedObject<Counted, const PM_PIC*>;

// True while the record is registered in the shared resource manager under its key.
bool Registered() {
    return Util::Details::SharedResourceMgr::find(Shared::RegistryKey()) != nullptr;
}

TEST(UtilSharedObjectTest, SecondCreateForTheSameKeyThrowsAndLeavesTheFirst) {
    PM_PIC pic("aurelia-cg196-2");
    Counted* first = Shared::Instance(&pic).Create(&pic);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->key, &pic);
    // The refused Create must add no use: the count stays at 1 below, so a single Release deletes
    // the object.
    try {
        Shared::Instance(&pic).Create(&pic);
        ADD_FAILURE() << "second Create did not throw";
    } catch (const Util::IllegalMethodCalledException& e) {
        EXPECT_EQ(e.What(), "Shared Object already exists. Use Get() instead of Create().\n");
        EXPECT_EQ(e.Component(), "VorpalC");
        EXPECT_EQ(e.Identification(), "UtilSharedObject");
        EXPECT_EQ(e.Line(), 524);
        const std::string header = "Util/UtilSharedObject.h";
        EXPECT_GE(e.File().size(), header.size());
        // Only the last header.size() characters of the reported file are compared, so leading
        // folders do not matter; min keeps the start of substr at zero or above when the path is
        // shorter than the header name.
        EXPECT_EQ(e.File().substr(e.File().size() - std::min(e.File().size(), header.size())),
                  header);
    }
    EXPECT_EQ(Counted::live, 1);
    EXPECT_EQ(Shared::Instance(&pic).UseCount(&pic), 1u);
    Shared::Instance(&pic).Release(first);
    EXPECT_EQ(Counted::live, 0);
}

TEST(UtilSharedObjectTest, LastReleaseDeletesTheObjectThenTheEmptyRecord) {
    PM_PIC pic("umbra-vq44-7");
    // Get on a key with no object returns null and adds no use, although Instance has already put
    // the record in the registry, as the next check shows.
    EXPECT_EQ(Shared::Instance(&pic).Get(&pic), nullptr) << "Get never creates";
    Shared& record = Shared::Instance(&pic);
    EXPECT_EQ(Util::Details::SharedResourceMgr::find(Shared::RegistryKey()), &record);
    Counted* object = record.Create(&pic);
    EXPECT_EQ(Shared::Instance(&pic).Get(&pic), object);
    EXPECT_EQ(Shared::Instance(&pic).Get(&pic), object);
    // One Create and two Gets make three uses.
    EXPECT_EQ(Shared::Instance(&pic).UseCount(&pic), 3u);
    EXPECT_TRUE(Registered());

    // The first two releases take the count from 3 to 2 and then to 1, while both the object and
    // the record stay.
    for (std::uint64_t left = 2; left > 0; --left) {
        Shared::Instance(&pic).Release(object);
        EXPECT_EQ(Counted::live, 1) << "released down to " << left;
        EXPECT_EQ(Shared::Instance(&pic).UseCount(&pic), left);
        EXPECT_TRUE(Registered());
    }
    // The third release reaches zero: the object is deleted and, as no other key holds one, the
    // record is unregistered.
    Shared::Instance(&pic).Release(object);
    EXPECT_EQ(Counted::live, 0);
    EXPECT_FALSE(Registered());
}

TEST(UtilSharedObjectTest, KeysAreIndependentAndStrayReleasesAreIgnored) {
    PM_PIC a("aurelia-cg196-2");
    PM_PIC b("wren-pc84-7");
    Counted* objectA = Shared::Instance(&a).Create(&a);
    Counted* objectB = Shared::Instance(&b).Create(&b);
    EXPECT_NE(objectA, objectB);
    EXPECT_EQ(objectB->key, &b);
    EXPECT_EQ(Shared::Instance(&a).Get(&a), objectA);
    EXPECT_EQ(Shared::Instance(&a).UseCount(&a), 2u);
    EXPECT_EQ(Shared::Instance(&b).UseCount(&b), 1u);

    // Releasing null, or releasing an object under a key that does not hold it, changes no count
    // and deletes nothing.
    Shared::Instance(&a).Release(nullptr);
    Shared::Instance(&a).Release(objectB);
    EXPECT_EQ(Shared::Instance(&b).UseCount(&b), 1u) << "b's object released under a's key";

    Shared::Instance(&b).Release(objectB);
    EXPECT_EQ(Counted::live, 1);
    // With its object gone, key b answers a use count of 0; the record still exists because a
    // holds an object.
    EXPECT_EQ(Shared::Instance(&a).UseCount(&b), 0u);
    EXPECT_TRUE(Registered()) << "a still has an entry";

    // Key a took two uses, one from Create and one from Get, so it needs two releases; the second
    // deletes the last object and unregisters the record.
    Shared::Instance(&a).Release(objectA);
    Shared::Instance(&a).Release(objectA);
    EXPECT_EQ(Counted::live, 0);
    EXPECT_FALSE(Registered());
}

} // namespace
