// Conversion of an integer below 10^18 to its 18 decimal digits in one pass,
// without a division per digit: the number is split once into two halves of
// nine digits, and each half is turned into a binary fraction whose digits
// come out one multiplication by ten at a time.
#pragma once

#include <cstdint>

namespace calc {

namespace detail {

// "00" to "99".
inline constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the nine digits of n < 10^9 (with leading zeros): y / 2^57 is
// n / 10^8 with enough precision that each multiplication by 100 brings the
// next two digits exactly into the integer part. Checked for every n by the
// opt-in test Digits.EveryNineDigitValue (SILA_EXHAUSTIVE_TESTS=ON); the
// regular tests check a million samples and the boundaries.
inline void NineDigits(std::uint32_t n, char* out) {
    constexpr std::uint64_t kScale = (std::uint64_t{1} << 57) / 100000000 + 1;
    constexpr std::uint64_t kMask = (std::uint64_t{1} << 57) - 1;
    std::uint64_t y = n * kScale;
    out[0] = static_cast<char>('0' + (y >> 57));
    for (int i = 1; i < 9; i += 2) {
        y = (y & kMask) * 100;
        const char* pair = kDigitPairs + 2 * (y >> 57);
        out[i] = pair[0];
        out[i + 1] = pair[1];
    }
}

}  // namespace detail

// Writes the 18 digits of n < 10^18, most significant first, as character
// codes to out[0..17].
inline void EighteenDigits(std::uint64_t n, char* out) {
    detail::NineDigits(static_cast<std::uint32_t>(n / 1000000000), out);
    detail::NineDigits(static_cast<std::uint32_t>(n % 1000000000), out + 9);
}

}  // namespace calc
