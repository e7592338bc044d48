#pragma once

#include <cstdint>

#include "calc/extended.h"

namespace calc {

// x * 10^k through the power-of-ten table: for n = |k| = a + 32 b + 512 c,
// x is multiplied (k > 0) or divided (k < 0) by P(a), then by P(32 b) when
// b != 0, then by P(512 c) when c != 0, each step rounded on its own.
// k >= 5120 gives +infinity and k <= -5120 gives +0, whatever x is.
// A step that overflows throws EOverflow.
Extended ScaleByPowerOfTen(Extended x, std::int64_t k);

}  // namespace calc
