// Reference-counting base of every component of the library. The count starts at 1, owned
// by whoever created the component; the Release that brings it to zero deletes the
// component through its virtual destructor.
#pragma once
#include "CommonI/IRefCount.h"
#include "Port/Atomic.h"

namespace VorC {
namespace Engine {

class SRefCount : public CommonI::IRefCount {
public:
    SRefCount() = default;
    SRefCount(const SRefCount&) = delete;
    SRefCount& operator=(const SRefCount&) = delete;

    CitI::Status AddReference() override {
        Port::SafeIncr(count_);
        return 1;
    }
    CitI::Status Release() override {
        // The decrement's own result decides, so exactly one Release destroys.
        if (Port::SafeDecr(count_) <= 0)
            delete this;
        return 1;
    }
    // The count is not reported: always the lowest 32-bit value.
    CitI::Status GetReferenceCount(int* count) override {
        if (count)
            *count = static_cast<int>(0x80000000u);
        return 1;
    }

private:
    int count_ = 1;
};

} // namespace Engine
} // namespace VorC
