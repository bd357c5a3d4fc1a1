// Atomic reference-count steps; each returns the new value so the caller can decide on it.
#pragma once

namespace Port {

inline int SafeIncr(int& value) {
    return __atomic_add_fetch(&value, 1, __ATOMIC_RELAXED);
}
inline int SafeDecr(int& value) {
    return __atomic_sub_fetch(&value, 1, __ATOMIC_ACQ_REL);
}

} // namespace Port
