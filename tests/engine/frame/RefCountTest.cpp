/*
 * Checks reference counting for components built on SRefCount and for the CommonI::RefCountPtr
 * that holds them. It covers the interface views that GetInterface hands out and copies and casts
 * between pointer types. It also covers self-assignment of the only reference and concurrent
 * release from several threads. The widget tests share the destroyed counter and reset it at their
 * start.
 */
#include "CommonI/RefCountPtr.h"
#include "frame/SRefCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

class IWidget : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x11111111, 0x22222222, 0x33333333, 0x44444444};
    virtual int Value() const = 0;
};

class IOther : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x55555555, 0x66666666, 0x77777777, 0x88888888};
};

// This is atomic because the threaded test destroys widgets from several threads at once.
std::atomic<int> destroyed{0};

class SWidget : public IWidget {
public:
    int Value() const override { return 7; }
};

class CWidget : public SWidget, public VorC::Engine::SRefCount {
public:
    ~CWidget() override { ++destroyed; }
    // The root interface and IWidget resolve to the same pointer, while IRefCount resolves to the
    // SRefCount base, a different address; the test below checks both.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == CommonI::IRefCount::IID)
            return static_cast<SRefCount*>(this);
        if (iid == IWidget::IID || iid == CitI::IInterface::IID)
            return static_cast<IWidget*>(this);
        return nullptr;
    }
};

using WidgetRef = CommonI::RefCountPtr<IWidget>;

WidgetRef MakeWidget() {
    // Adopt takes over the reference the new object starts with and does not add another.
    return WidgetRef::Adopt(new CWidget);
}

TEST(RefCountTest, ViewsAndCountingRules) {
    destroyed = 0;
    {
        WidgetRef a = MakeWidget();
        IWidget* raw = a.get();
        EXPECT_EQ(raw->GetInterface(CitI::IInterface::IID), raw->GetInterface(IWidget::IID));
        EXPECT_NE(raw->GetInterface(CommonI::IRefCount::IID), raw->GetInterface(IWidget::IID));
        EXPECT_EQ(raw->GetInterface(IOther::IID), nullptr);
        int reported = 0;
        // SRefCount always reports 0x80000000 rather than its real count, so tests cannot read the
        // count through this call.
        static_cast<CommonI::IRefCount*>(raw->GetInterface(CommonI::IRefCount::IID))
            ->GetReferenceCount(&reported);
        EXPECT_EQ(static_cast<unsigned>(reported), 0x80000000u) << "the count is never reported";
        {
            // The copy adds a reference, so resetting a leaves the widget alive with one holder.
            WidgetRef b = a;
            a.reset();
            EXPECT_EQ(destroyed.load(), 0) << "the copy still holds it";
            EXPECT_EQ(b->Value(), 7);
            CommonI::RefCountPtr<CitI::IInterface> asRoot(b);
            EXPECT_TRUE(asRoot == b);
            // A converting construction queries the source for the target's identifier, so an
            // interface the widget does not answer gives a null pointer.
            CommonI::RefCountPtr<IOther> other(asRoot);
            EXPECT_FALSE(other) << "a cast to an interface not answered gives null";
            WidgetRef back(asRoot);
            EXPECT_EQ(back.get(), b.get()) << "a cast through the root finds the same view";
        }
        // Leaving the scope releases b, asRoot and back; the last of those releases destroys the
        // widget.
        EXPECT_EQ(destroyed.load(), 1) << "destroyed by the last release";
    }
    EXPECT_EQ(destroyed.load(), 1) << "and only once";
}

// Counts like a component but never destroys itself, so that a count touching zero is seen
// rather than suffered.
class LedgerWidget : public IWidget, public CommonI::IRefCount {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == CommonI::IRefCount::IID)
            return static_cast<CommonI::IRefCount*>(this);
        if (iid == IWidget::IID || iid == CitI::IInterface::IID)
            return static_cast<IWidget*>(this);
        return nullptr;
    }
    int Value() const override { return 7; }
    CitI::Status AddReference() override {
        ++count;
        return 1;
    }
    // Release records the lowest count ever reached and never deletes, so a drop to zero is seen
    // rather than becoming a use after free.
    CitI::Status Release() override {
        lowest = std::min(lowest, --count);
        return 1;
    }
    CitI::Status GetReferenceCount(int* reported) override {
        *reported = count;
        return 1;
    }
    // The count starts at 1 to match the reference that Adopt takes over.
    int count = 1;
    int lowest = 1;
};

// With no other reference to lean on, a pointer that released before it added would bring
// the count of the object it is assigned to zero, which destroys a component.
TEST(RefCountTest, SelfAssignmentOfTheOnlyReferenceKeepsTheObject) {
    struct Row {
        const char* way;
        void (*assign)(WidgetRef&);
    };
    const Row rows[] = {
        {"from itself",
         [](WidgetRef& only) {
             // Going through a const alias makes this assignment read from the same pointer it
             // writes to.
             const WidgetRef& same = only;
             only = same;
         }},
        {"from its own raw pointer", [](WidgetRef& only) { only = only.get(); }},
    };
    for (const Row& row : rows) {
        LedgerWidget widget;
        {
            // Adopt does not add a reference, so the count stays at 1 and the check below shows no
            // increment was lost or added.
            WidgetRef only = WidgetRef::Adopt(&widget);
            row.assign(only);
            EXPECT_EQ(widget.lowest, 1) << row.way << ": the count must never drop to zero";
            EXPECT_EQ(widget.count, 1) << row.way;
            EXPECT_EQ(only.get(), &widget) << row.way;
        }
        // Leaving the scope releases once, bringing the count from 1 to 0. The widget lives on the
        // stack and is never deleted, because this Release does not delete.
        EXPECT_EQ(widget.count, 0) << row.way << ": the one release of the pointer ends it";
    }
}

TEST(RefCountTest, ManyThreadsReleasingLastReferencesDestroyEachOnce) {
    destroyed = 0;
    constexpr int kObjects = 2000;
    constexpr int kThreads = 4;
    std::vector<WidgetRef> objects;
    for (int i = 0; i < kObjects; ++i)
        objects.push_back(MakeWidget());
    std::vector<std::vector<WidgetRef>> perThread(kThreads);
    for (auto& refs : perThread)
        refs = objects;
    // After this clear, only the per-thread vectors hold the widgets, so whichever thread resets
    // last must destroy each one.
    objects.clear();
    std::vector<std::thread> threads;
    for (auto& refs : perThread)
        threads.emplace_back([&refs] {
            for (auto& r : refs) {
                // The extra copy adds a reference and drops it at the end of the loop body, so
                // additions and releases from different threads interleave. The check then expects
                // exactly kObjects destructions.
                WidgetRef extra = r;
                r.reset();
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(destroyed.load(), kObjects);
}

} // namespace
