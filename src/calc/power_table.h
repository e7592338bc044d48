// The 56 powers of ten that scaling multiplies and divides by.
#pragma once

#include <array>
#include <cstdint>

#include "calc/extended.h"

namespace calc {

struct PowerOfTen {
    std::uint64_t significand;
    std::uint16_t exponent;  // biased
};

// P(m), the 80-bit value nearest to 10^m, for m = 0..31, then m = 32..480 in
// steps of 32, then m = 512..4608 in steps of 512, in that order.
extern const std::array<PowerOfTen, 56> kPowersOfTen;

inline Extended PowerSmall(unsigned m) {  // m = 0..31
    const PowerOfTen& p = kPowersOfTen[m];
    return Extended::FromFields(false, p.exponent, p.significand);
}
inline Extended PowerMedium(unsigned b) {  // 10^(32 b), b = 1..15
    const PowerOfTen& p = kPowersOfTen[31 + b];
    return Extended::FromFields(false, p.exponent, p.significand);
}
inline Extended PowerLarge(unsigned c) {  // 10^(512 c), c = 1..9
    const PowerOfTen& p = kPowersOfTen[46 + c];
    return Extended::FromFields(false, p.exponent, p.significand);
}

}  // namespace calc
