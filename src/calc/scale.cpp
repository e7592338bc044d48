/*
 * Scales by splitting the decimal exponent into at most three table powers.
 */
#include "calc/scale.h"

#include "calc/power_table.h"

namespace calc {

namespace {

Extended Step(Extended x, const PowerOfTen& p, bool up) {
    return up ? Multiply(x, p.Value()) : Divide(x, p.Value(), p.reciprocal);
}

}  // namespace

Extended ScaleByPowerOfTen(Extended x, std::int64_t k) {
    if (k == 0) return x;
    if (k >= 5120) return Extended::Infinity();
    if (k <= -5120) return Extended::Zero();
    const bool up = k > 0;
    const auto n = static_cast<unsigned>(up ? k : -k);
    // For k = -1000: a = 8, b = 15, c = 1, as 8 + 480 + 512 = 1000. The limits above keep c within
    // 9, the last large power.
    const unsigned a = n % 32, b = (n / 32) % 16, c = n / 512;
    x = Step(x, PowerSmall(a), up);
    if (b != 0) x = Step(x, PowerMedium(b), up);
    if (c != 0) x = Step(x, PowerLarge(c), up);
    return x;
}

}  // namespace calc
