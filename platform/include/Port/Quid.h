// 128-bit interface and class identifiers.
#pragma once
#include <cstdint>
#include <string>

namespace Port {

// Holds four 32-bit words; equality, ordering and the null test all read every word.
class Quid {
public:
    constexpr Quid() : words_{0, 0, 0, 0} {}
    constexpr Quid(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint32_t w3)
        : words_{w0, w1, w2, w3} {}

    // i is not checked; only 0 to 3 are in range.
    constexpr std::uint32_t Word(int i) const { return words_[i]; }
    constexpr bool IsNull() const { return !(words_[0] | words_[1] | words_[2] | words_[3]); }

    friend constexpr bool operator==(const Quid& a, const Quid& b) {
        return a.words_[0] == b.words_[0] && a.words_[1] == b.words_[1] &&
               a.words_[2] == b.words_[2] && a.words_[3] == b.words_[3];
    }
    friend constexpr bool operator!=(const Quid& a, const Quid& b) { return !(a == b); }
    // Map order: words 1:0 as one unsigned 64-bit number, then words 3:2.
    friend constexpr bool operator<(const Quid& a, const Quid& b) {
        // Word 1 outweighs word 0: for a = {1,0,0,0} and b = {0,1,0,0}, a.High() is 1 and b.High()
        // is 2^32, so a < b even though a's word 0 is larger.
        return a.High() != b.High() ? a.High() < b.High() : a.Low() < b.Low();
    }

    // "XXXXXXXX-XXXXXXXX-XXXXXXXX-XXXXXXXX", word 0 first.
    std::string ToString() const;

private:
    // Word 1 fills the upper 32 bits, so it decides the order before word 0.
    constexpr std::uint64_t High() const { return (std::uint64_t(words_[1]) << 32) | words_[0]; }
    constexpr std::uint64_t Low() const { return (std::uint64_t(words_[3]) << 32) | words_[2]; }
    std::uint32_t words_[4];
};

} // namespace Port
