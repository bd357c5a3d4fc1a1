// A half-open part [start, end) of a string, as the tokenizer walks it.
#pragma once
#include <cstdint>

struct Port_Range {
    // Before the first token the range is (1, 0): start past end marks "no token yet".
    std::int32_t start = 1;
    std::int32_t end = 0;

    Port_Range() = default;
    Port_Range(std::int32_t s, std::int32_t e) : start(s), end(e) {}
    bool IsBeforeFirst() const { return start > end; }
    std::int32_t Length() const { return start > end ? 0 : end - start; }
};
