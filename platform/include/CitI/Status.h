// Status of operations that report success: 1 for success, 0 for failure or refusal.
#pragma once
#include <cstdint>

namespace CitI {
using Status = std::int64_t;
constexpr Status STATUS_OK = 1;
constexpr Status STATUS_FAILED = 0;
} // namespace CitI
