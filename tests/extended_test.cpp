#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "calc/wide.h"
#include "test_values.h"

namespace calc {
namespace {

Extended Bits(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    return Extended::FromFields(negative, exponent, significand);
}

constexpr std::uint64_t kTop = Extended::IntegerBit;

TEST(Extended, RawFields) {
    const Extended x = FromDouble(-1.5);
    EXPECT_TRUE(x.Sign());
    EXPECT_EQ(x.Exponent(), 0x3FFF);
    EXPECT_EQ(x.Significand(), 0xC000000000000000u);
    EXPECT_TRUE(Extended::Infinity().IsInfinity());
    EXPECT_TRUE(Extended::QuietNaN().IsNaN());
    EXPECT_TRUE(Bits(false, 0, 1).IsSubnormal());
    EXPECT_NE(Extended::Zero(), Extended::Zero(true));
}

TEST(Extended, WidensEveryKindOfDoubleExactly) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -2.5,
                            0.1,
                            1e308,
                            4.9406564584124654e-324,
                            2.2250738585072014e-308,
                            std::numeric_limits<double>::max(),
                            HUGE_VAL,
                            -HUGE_VAL};
    for (double d : cases) {
        const Extended x = FromDouble(d);
        const double back = RoundToDouble(x);
        EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << d;
    }
    EXPECT_EQ(FromDouble(4.9406564584124654e-324), Bits(false, 16383 - 1074, kTop));
    EXPECT_TRUE(std::isnan(RoundToDouble(FromDouble(std::nan("")))));
}

TEST(RoundToDouble, OverflowThresholdIsTheHalfwayPoint) {
    ResetFloatingPoint();
    // Largest double: 53 ones at 2^1023.
    const Extended largest = Bits(false, 16383 + 1023, 0xFFFFFFFFFFFFF800u);
    EXPECT_EQ(RoundToDouble(largest), std::numeric_limits<double>::max());
    // Just below 2^1024 - 2^970: rounds down to the largest double.
    EXPECT_EQ(RoundToDouble(Bits(false, 16383 + 1023, 0xFFFFFFFFFFFFFBFFu)), std::numeric_limits<double>::max());
    // 2^1024 - 2^970 itself and above: an overflow, not an infinity.
    EXPECT_THROW(RoundToDouble(Bits(false, 16383 + 1023, 0xFFFFFFFFFFFFFC00u)), EOverflow);
    EXPECT_THROW(RoundToDouble(Bits(true, 16383 + 1024, kTop)), EOverflow);
    EXPECT_EQ(StatusFlags(), 0);
}

TEST(RoundToDouble, TiesToEvenAndGradualUnderflow) {
    // 1 + 2^-53 is a tie between 1 and 1 + 2^-52: even (1) wins; 1 + 3*2^-53 goes up.
    EXPECT_EQ(RoundToDouble(Bits(false, 16383, kTop | (std::uint64_t{1} << 10))), 1.0);
    EXPECT_EQ(RoundToDouble(Bits(false, 16383, kTop | (std::uint64_t{3} << 10))), 1.0 + 0x1p-51);
    // Half the smallest subnormal is a tie with zero; a little more goes up.
    EXPECT_EQ(RoundToDouble(Bits(false, 16383 - 1075, kTop)), 0.0);
    EXPECT_EQ(RoundToDouble(Bits(false, 16383 - 1075, kTop | 1)), 0x1p-1074);
    EXPECT_EQ(RoundToDouble(Bits(true, 16383 - 1076, ~std::uint64_t{0})), -0.0);
    EXPECT_TRUE(std::signbit(RoundToDouble(Bits(true, 16383 - 1076, ~std::uint64_t{0}))));
    // 1.5 subnormal units tie to 2; rounding up into the normal range.
    EXPECT_EQ(RoundToDouble(Bits(false, 16383 - 1074, 0xC000000000000000u)), 0x1p-1073);
    EXPECT_EQ(RoundToDouble(Bits(false, 16383 - 1023, ~std::uint64_t{0})), 0x1p-1022);
    EXPECT_EQ(RoundToDouble(Bits(false, 1, kTop)), 0.0);  // far below: zero, silently
}

TEST(Multiply, RoundsToNearestEven) {
    const Extended big = Bits(false, 16383, ~std::uint64_t{0});  // 2 - 2^-63
    // (2 - 2^-63)^2 = 4 - 2^-61 + 2^-126: nearest 64-bit value is 4 - 2^-61.
    EXPECT_EQ(Multiply(big, big), Bits(false, 16384, 0xFFFFFFFFFFFFFFFEu));
    EXPECT_EQ(Multiply(FromDouble(-3), FromDouble(0.5)), FromDouble(-1.5));
    EXPECT_EQ(Multiply(FromDouble(-1), FromDouble(0)), Extended::Zero(true));
    EXPECT_EQ(Multiply(Extended::Infinity(true), FromDouble(-2)), Extended::Infinity());
}

TEST(Multiply, GradualUnderflowToTheSmallestSubnormal) {
    const Extended tiny = Bits(false, 1, kTop);  // 2^-16382
    EXPECT_EQ(Multiply(tiny, FromDouble(0.5)), Bits(false, 0, kTop >> 1));
    EXPECT_EQ(Multiply(tiny, FromDouble(0x1p-63)), Bits(false, 0, 1));
    EXPECT_EQ(Multiply(tiny, FromDouble(0x1p-64)), Extended::Zero());            // a tie: to even zero
    EXPECT_EQ(Multiply(tiny, FromDouble(0x1.8p-64)), Bits(false, 0, 1));         // above the tie
    EXPECT_EQ(Multiply(Bits(false, 0, 3), FromDouble(0.5)), Bits(false, 0, 2));  // 1.5 units: to even
}

TEST(Divide, ExactAndRounded) {
    EXPECT_EQ(Divide(FromDouble(12000), FromDouble(1000)), FromDouble(12));
    EXPECT_EQ(Divide(FromDouble(1), FromDouble(10)), Bits(false, 0x3FFB, 0xCCCCCCCCCCCCCCCDu));
    EXPECT_EQ(Divide(FromDouble(2), FromDouble(3)), Bits(false, 0x3FFE, 0xAAAAAAAAAAAAAAABu));
    EXPECT_EQ(Divide(FromDouble(1), FromDouble(3)), Bits(false, 0x3FFD, 0xAAAAAAAAAAAAAAABu));
    EXPECT_EQ(Divide(Extended::Zero(true), FromDouble(3)), Extended::Zero(true));
    EXPECT_EQ(Divide(Bits(false, 1, kTop), FromDouble(4)), Bits(false, 0, kTop >> 2));
}

TEST(AddDigit, CarriesAndTies) {
    EXPECT_EQ(AddDigit(FromDouble(8), 9), FromDouble(17));
    EXPECT_EQ(AddDigit(FromDouble(0), 7), FromDouble(7));
    EXPECT_EQ(AddDigit(FromDouble(3), 0), FromDouble(3));
    // 2^64 - 1 + 1 carries out of the significand.
    EXPECT_EQ(AddDigit(Extended::FromUint64(~std::uint64_t{0}), 1), Bits(false, 16383 + 64, kTop));
    // 2^64 + 1 is a tie between 2^64 and 2^64 + 2: even wins; + 3 goes up.
    const Extended twoTo64 = Bits(false, 16383 + 64, kTop);
    EXPECT_EQ(AddDigit(twoTo64, 1), twoTo64);
    EXPECT_EQ(AddDigit(twoTo64, 3), Bits(false, 16383 + 64, kTop | 2));
    EXPECT_EQ(AddDigit(Bits(false, 16383 + 64, kTop | 2), 1), Bits(false, 16383 + 64, kTop | 2));
    EXPECT_EQ(AddDigit(Bits(false, 16383 + 64, kTop | 1), 1), Bits(false, 16383 + 64, kTop | 2));
}

TEST(RoundToInteger, TiesToEven) {
    EXPECT_EQ(RoundToInteger(FromDouble(0.5)), 0u);
    EXPECT_EQ(RoundToInteger(FromDouble(1.5)), 2u);
    EXPECT_EQ(RoundToInteger(FromDouble(2.5)), 2u);
    EXPECT_EQ(RoundToInteger(FromDouble(2.5000001)), 3u);
    EXPECT_EQ(RoundToInteger(FromDouble(0.49999999)), 0u);
    EXPECT_EQ(RoundToInteger(FromDouble(0.75)), 1u);
    EXPECT_EQ(RoundToInteger(FromDouble(1e-300)), 0u);
    EXPECT_EQ(RoundToInteger(Extended::FromUint64(~std::uint64_t{0})), ~std::uint64_t{0});
}

TEST(Compare, NumericOrder) {
    EXPECT_EQ(Compare(Extended::Zero(), Extended::Zero(true)), std::partial_ordering::equivalent);
    EXPECT_EQ(Compare(Extended::Zero(), Bits(false, 0, 1)), std::partial_ordering::less);
    EXPECT_EQ(Compare(Bits(false, 0, kTop - 1), Bits(false, 1, kTop)), std::partial_ordering::less);
    EXPECT_EQ(Compare(FromDouble(-2), FromDouble(-1)), std::partial_ordering::less);
    EXPECT_EQ(Compare(FromDouble(10), FromDouble(9.999)), std::partial_ordering::greater);
    EXPECT_EQ(Compare(Extended::Infinity(), FromDouble(1e308)), std::partial_ordering::greater);
    EXPECT_EQ(Compare(Extended::QuietNaN(), FromDouble(1)), std::partial_ordering::unordered);
}

// A double product needs at most 106 bits, so rounding it to 64 and then to
// 53 bits must agree with the hardware's single rounding except where the
// 64-bit rounding lands on a 53-bit tie.
// a * b for a and b in [1, 2), rounded once to double (to nearest, ties to
// even), in integers: the same on every processor. (`a * b` itself is kept
// at 80 bits by the x87 of 32-bit x86, and then rounded twice.)
double RoundedProduct(double a, double b) {
    const auto significand = [](double x) {
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        return (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    };
    const wide::U128 p = wide::portable::Multiply(significand(a), significand(b));  // < 2^106, times 2^-104
    const int shift = (p.hi >> 41) != 0 ? 53 : 52;                                  // keeps 53 bits
    std::uint64_t q = (p.hi << (64 - shift)) | (p.lo >> shift);
    const std::uint64_t rest = p.lo & ((std::uint64_t{1} << shift) - 1), half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    return std::ldexp(static_cast<double>(q), shift - 104);
}

TEST(Multiply, RoundedProductIsTheReference) {
    EXPECT_EQ(RoundedProduct(1.5, 1.5), 2.25);
    EXPECT_EQ(RoundedProduct(1.0, 1.0 + 0x1p-52), 1.0 + 0x1p-52);
    // (1 + 2^-52)^2 = 1 + 2^-51 + 2^-104: the last term is below half an ulp.
    EXPECT_EQ(RoundedProduct(1.0 + 0x1p-52, 1.0 + 0x1p-52), 1.0 + 0x1p-51);
    // (1 + 3*2^-52)(1 + 2^-1) = 1.5 + 4.5*2^-52: a tie at 2^-51 steps, to even.
    EXPECT_EQ(RoundedProduct(1.0 + 3 * 0x1p-52, 1.5), 1.5 + 4 * 0x1p-52);
}

TEST(Multiply, AgreesWithDoubleExceptOnDoubleRoundingTies) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(1.0, 2.0);
    for (int i = 0; i < 200000; ++i) {
        const double a = unit(random), b = unit(random);
        const Extended wide = Multiply(FromDouble(a), FromDouble(b));
        const double twice = RoundToDouble(wide);
        if (twice != RoundedProduct(a, b)) {
            // A double-rounding difference: the 64-bit value sits exactly halfway.
            EXPECT_EQ(wide.Significand() & 0x7FF, 0x400u) << a << " * " << b;
        }
    }
}

}  // namespace
}  // namespace calc
