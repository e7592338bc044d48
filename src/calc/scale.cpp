#include "calc/scale.h"

#include "calc/power_table.h"

namespace calc {

Extended ScaleByPowerOfTen(Extended x, std::int64_t k) {
    if (k == 0) return x;
    if (k >= 5120) return Extended::Infinity();
    if (k <= -5120) return Extended::Zero();
    const auto n = static_cast<unsigned>(k > 0 ? k : -k);
    const unsigned a = n % 32, b = (n / 32) % 16, c = n / 512;
    const auto step = k > 0 ? Multiply : Divide;
    x = step(x, PowerSmall(a));
    if (b != 0) x = step(x, PowerMedium(b));
    if (c != 0) x = step(x, PowerLarge(c));
    return x;
}

}  // namespace calc
