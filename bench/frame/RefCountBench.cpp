// AddReference/Release pairs of a component against copies of a std::shared_ptr, on one
// thread and on two threads sharing the same object.
#include "CommonI/RefCountPtr.h"
#include "frame/SRefCount.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A minimal interface with its own IID, so that CThing has something to expose besides the
// reference-count interface.
class IThing : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xA, 0xB, 0xC, 0xD};
};

class CThing : public IThing, public VorC::Engine::SRefCount {
public:
    // The IRefCount IID is answered with the SRefCount base, IThing's and the root interface's
    // IIDs with the IThing base, and any other IID with null.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == CommonI::IRefCount::IID)
            return static_cast<SRefCount*>(this);
        if (iid == IThing::IID || iid == CitI::IInterface::IID)
            return static_cast<IThing*>(this);
        return nullptr;
    }
};

CommonI::RefCountPtr<IThing>& SharedThing() {
    // Heap-allocated and never deleted, so the object outlives every benchmark thread and static
    // destruction.
    static auto* thing =
        new CommonI::RefCountPtr<IThing>(CommonI::RefCountPtr<IThing>::Adopt(new CThing));
    return *thing;
}

std::shared_ptr<int>& SharedInt() {
    static auto* p = new std::shared_ptr<int>(std::make_shared<int>(1));
    return *p;
}

void BM_ComponentAddReferenceRelease(benchmark::State& state) {
    // The count interface is fetched once outside the loop, so each iteration times only one
    // AddReference/Release pair on the shared object.
    auto* counted =
        static_cast<CommonI::IRefCount*>(SharedThing()->GetInterface(CommonI::IRefCount::IID));
    for (auto _ : state) {
        counted->AddReference();
        counted->Release();
    }
}

void BM_SharedPtrCopy(benchmark::State& state) {
    const std::shared_ptr<int>& source = SharedInt();
    for (auto _ : state) {
        std::shared_ptr<int> copy = source;
        benchmark::DoNotOptimize(copy);
    }
}

// With Threads(2) both threads work on the same counter, so the figures include contention;
// UseRealTime reports wall time.
BENCHMARK(BM_ComponentAddReferenceRelease)->Threads(1)->Threads(2)->UseRealTime();
BENCHMARK(BM_SharedPtrCopy)->Threads(1)->Threads(2)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
