// Installs the default comparator for one Sort or Find when an array has none, and removes
// it again afterwards, so the array ends as it began.
#pragma once
#include "frame/OwnFactory.h"

namespace VorC {
namespace Engine {

// make(factory) creates the default comparator of the array's kind.
template <class Core, class Make> class TemporaryComparator {
public:
    TemporaryComparator(Core& core, Make make) : core_(core) {
        if (core_.CurrentComparator())
            return;
        if (auto factory = GetOwnFactory()) {
            core_.LendComparator(make(*factory));
            installed_ = true;
        }
    }
    ~TemporaryComparator() {
        if (installed_)
            core_.TakeBackComparator();
    }
    TemporaryComparator(const TemporaryComparator&) = delete;
    TemporaryComparator& operator=(const TemporaryComparator&) = delete;

private:
    Core& core_;
    bool installed_ = false;
};

} // namespace Engine
} // namespace VorC
