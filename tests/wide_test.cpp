/*
 * Checks the 64-by-64-bit multiplication and the 128-by-64-bit division that wide arithmetic rests
 * on. Hand-checked values pin down the portable routines first, then random products are divided
 * back to their factors. Portable division in turn serves as the reference for division through a
 * reciprocal, and both portable routines are compared with the native ones where those exist. The
 * generators have fixed seeds, so a failing case comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <random>

#include "calc/wide.h"

namespace calc::wide {
namespace {

constexpr std::uint64_t kMax = ~std::uint64_t{0};

TEST(Wide, PortableMultiplyKnownValues) {
    // (2^64-1)^2 = (2^64-2) * 2^64 + 1, so the high word is kMax - 1 and the low word 1.
    EXPECT_EQ(portable::Multiply(kMax, kMax), (U128{kMax - 1, 1}));
    EXPECT_EQ(portable::Multiply(std::uint64_t{1} << 63, 2), (U128{1, 0}));
    EXPECT_EQ(portable::Multiply(0xFFFFFFFFu, 0xFFFFFFFFu), (U128{0, 0xFFFFFFFE00000001u}));
}

TEST(Wide, PortableDivideKnownValues) {
    const DivResult r = portable::Divide(kMax - 1, 1, kMax);  // (2^64-1)^2 / (2^64-1)
    EXPECT_EQ(r.quotient, kMax);
    EXPECT_EQ(r.remainder, 0u);
    const DivResult s = portable::Divide(0, 17, 5);
    EXPECT_EQ(s.quotient, 3u);
    EXPECT_EQ(s.remainder, 2u);
    const DivResult t = portable::Divide(4, 0, 10);  // 4 * 2^64 / 10
    EXPECT_EQ(t.quotient, 7378697629483820646u);
    EXPECT_EQ(t.remainder, 4u);
}

// Multiplying back checks the portable division on its own.
TEST(Wide, PortableDivideInvertsMultiply) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 200000; ++i) {
        // The random shift spreads divisors over all bit lengths; it can also leave zero, which
        // cannot divide.
        std::uint64_t d = random() >> (random() % 64);
        if (d == 0) d = 1;
        const std::uint64_t q = random(), r = random() % d;
        // n = q * d + r, which fits when the high word stays below d.
        U128 n = portable::Multiply(q, d);
        const std::uint64_t lo = n.lo + r;
        // Unsigned addition wraps, so a sum below n.lo means a carry into the high word.
        n = {n.hi + (lo < n.lo ? 1 : 0), lo};
        // A high word of d or more would need a quotient of at least 2^64, too large for one word.
        if (n.hi >= d) continue;
        const DivResult got = portable::Divide(n.hi, n.lo, d);
        ASSERT_EQ(got.quotient, q);
        ASSERT_EQ(got.remainder, r);
    }
}

// Division through the reciprocal must agree with long division, also at
// the divisors' extremes and with remainders next to the divisor.
TEST(Wide, DivideByReciprocalAgreesWithDivide) {
    std::mt19937_64 random(11);
    const std::uint64_t edges[] = {std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1, kMax, kMax - 1,
                                   0xCCCCCCCCCCCCCCCDu};
    for (int i = 0; i < 300000; ++i) {
        // The reciprocal cases keep the divisor's top bit set. The steps 5, 3 and 7 share no
        // factor, so every edge divisor also meets the extreme high and low words.
        const std::uint64_t d = i < 5000 ? edges[i % 5] : random() | (std::uint64_t{1} << 63);
        const std::uint64_t v = Reciprocal(d);
        const std::uint64_t hi = i % 3 == 0 ? d - 1 - random() % 3 : random() % d;
        const std::uint64_t lo = i % 7 == 0 ? kMax - random() % 3 : random();
        const DivResult expected = portable::Divide(hi, lo, d), got = DivideBy(hi, lo, d, v);
        ASSERT_EQ(got.quotient, expected.quotient) << hi << ":" << lo << " / " << d;
        ASSERT_EQ(got.remainder, expected.remainder) << hi << ":" << lo << " / " << d;
    }
}

#if CALC_HAVE_NATIVE_INT128
TEST(Wide, PortableAgreesWithNative) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = random() >> (random() % 64), b = random() >> (random() % 64);
        ASSERT_EQ(portable::Multiply(a, b), native::Multiply(a, b));
        // Setting the low bit rules out a zero divisor, and the remainder below keeps hi under d.
        const std::uint64_t d = b | 1;
        const std::uint64_t hi = a % d;
        const std::uint64_t lo = random();
        const DivResult x = portable::Divide(hi, lo, d), y = native::Divide(hi, lo, d);
        ASSERT_EQ(x.quotient, y.quotient);
        ASSERT_EQ(x.remainder, y.remainder);
    }
}
#else
TEST(Wide, PortableAgreesWithNative) { GTEST_SKIP() << "this compiler has no 128-bit integer type"; }
#endif

}  // namespace
}  // namespace calc::wide
