#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "calc/extended.h"
#include "calc/short_text.h"

namespace calc {

// The estimate of log10(2^e) that the reduction uses: (e * 19728) >> 16, with
// 19728 / 2^16 = 0.301025390625 just below log10 2 = 0.30102999566...
// It equals floor(e * log10 2) for |e| <= 680; over the whole exponent range
// of the 80-bit format (|e| < 16446) it is at most 1 nearer zero than that,
// so that the reduction below repeats it until it gives 0. (The shift of a
// negative product rounds towards minus infinity, as a floor does.)
constexpr std::int32_t EstimateLog10Pow2(std::int64_t e) { return static_cast<std::int32_t>((e * 19728) >> 16); }

// a ~= s * 10^k with 1 <= s < 16 (or s = 0), for a >= 0.
struct Reduced {
    std::int32_t k = 0;
    Extended s;
};
Reduced ReduceToSignificand(Extended a);

// The decimal value V = D * 10^(k - 17), D = round(s * 10^17), as a lead
// digit ("0" or "1") and 18 further digits, most significant first.
struct DigitString {
    std::array<char, 19> digits;
    std::int32_t k = 0;
};
DigitString MakeDigitString(const Reduced& reduced);

// The value in fixed-point notation with `decimals` places (rounded half up),
// padded on the left with blanks to `width`; an exponent form for magnitudes
// of 2^120 and more or for negative `decimals`; "+Inf", "-Inf" or "Nan" for
// values that are not finite (a NaN, and an encoding the unit does not
// support, which it reads as its indefinite). Raises nothing, whatever
// control word is in force, and leaves that word as it was.
ShortText FormatFixed(Extended value, int width, int decimals);

// The first `limit` characters of the text (all of it when it is shorter).
std::string_view CutToLength(std::string_view text, int limit);

}  // namespace calc
