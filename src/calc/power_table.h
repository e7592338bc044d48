// The 56 powers of ten that scaling multiplies and divides by.
#pragma once

#include <array>
#include <cstdint>

#include "calc/extended.h"

namespace calc {

struct PowerOfTen {
    std::uint64_t significand;
    std::uint16_t exponent;    // biased
    std::uint64_t reciprocal;  // of the significand, for dividing without a hardware division

    Extended Value() const { return Extended::FromFields(false, exponent, significand); }
};

// P(m), the 80-bit value nearest to 10^m, for m = 0..31, then m = 32..480 in
// steps of 32, then m = 512..4608 in steps of 512, in that order.
extern const std::array<PowerOfTen, 56> kPowersOfTen;

inline const PowerOfTen& PowerSmall(unsigned m) { return kPowersOfTen[m]; }        // 10^m, m = 0..31
inline const PowerOfTen& PowerMedium(unsigned b) { return kPowersOfTen[31 + b]; }  // 10^(32 b), b = 1..15
inline const PowerOfTen& PowerLarge(unsigned c) { return kPowersOfTen[46 + c]; }   // 10^(512 c), c = 1..9

}  // namespace calc
