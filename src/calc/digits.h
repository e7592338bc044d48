// Conversion of an integer below 10^18 to its 18 decimal digits in one pass,
// without a division per digit: the number is split once into two halves of
// nine digits, and each half is turned into a binary fraction whose digits
// come out one multiplication by ten at a time.
#pragma once

#include <array>
#include <cstdint>

namespace calc {

namespace detail {

// Writes the nine digits of n < 10^9 (with leading zeros).
inline void NineDigits(std::uint32_t n, char* out) {
    // y / 2^57 = n / 10^8 with enough precision that every digit is exact.
    constexpr std::uint64_t kScale = (std::uint64_t{1} << 57) / 100000000 + 1;
    constexpr std::uint64_t kMask = (std::uint64_t{1} << 57) - 1;
    std::uint64_t y = n * kScale;
    out[0] = static_cast<char>('0' + (y >> 57));
    for (int i = 1; i < 9; ++i) {
        y = (y & kMask) * 10;
        out[i] = static_cast<char>('0' + (y >> 57));
    }
}

}  // namespace detail

// The 18 digits of n < 10^18, most significant first, as character codes.
inline std::array<char, 18> EighteenDigits(std::uint64_t n) {
    std::array<char, 18> digits;
    detail::NineDigits(static_cast<std::uint32_t>(n / 1000000000), digits.data());
    detail::NineDigits(static_cast<std::uint32_t>(n % 1000000000), digits.data() + 9);
    return digits;
}

}  // namespace calc
