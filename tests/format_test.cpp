/*
 * Checks how a double becomes decimal text: FromDouble widens it to Extended, FormatFixed writes
 * it with a width and a number of decimals, and CutToLength keeps the first characters. Two value
 * tables drive most of the checks, one with the program's own width and decimals and one with
 * other settings up to the limits. The remaining tests take single steps (ReduceToSignificand,
 * MakeDigitString, EstimateLog10Pow2) and the cases a table of doubles does not reach, such as NaN
 * encodings and floating point status flags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "test_values.h"

namespace calc {
namespace {

struct ProgramCase {
    double force;
    std::string formatted;
    std::string cut;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProgramCase. The stream prints six significant digits, so 9.9999999 appears as 10 in a failure
// message; the expected text tells such cases apart.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.force << " -> \"" << c.formatted << '"'; }

class FormatForProgram : public ::testing::TestWithParam<ProgramCase> {};

// The program formats with width 9 and 6 decimals and keeps nine characters.
TEST_P(FormatForProgram, FormattedAndCut) {
    const ProgramCase& c = GetParam();
    const ShortText text = FormatFixed(FromDouble(c.force), 9, 6);
    EXPECT_EQ(text.view(), c.formatted);
    EXPECT_EQ(CutToLength(text.view(), 9), c.cut);
}

const double kInf = HUGE_VAL;

// Width 9 pads on the left but never shortens: 147 gives ten characters, and the cut drops the
// last zero. Fixed notation holds up to just below 2^120, where exponent form takes over. The
// double nearest 99999999.9999995 lies slightly below that half, at about 99999999.99999949, so it
// rounds down. A negative value that rounds to zero keeps its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatForProgram,
    ::testing::Values(ProgramCase{25, "25.000000", "25.000000"}, ProgramCase{2, " 2.000000", " 2.000000"},
                      ProgramCase{0, " 0.000000", " 0.000000"}, ProgramCase{-0.0, "-0.000000", "-0.000000"},
                      ProgramCase{147, "147.000000", "147.00000"}, ProgramCase{-12.5, "-12.500000", "-12.50000"},
                      ProgramCase{0.3, " 0.300000", " 0.300000"}, ProgramCase{0.0000005, " 0.000001", " 0.000001"},
                      // Halves go up, not to even.
                      ProgramCase{0.0000015, " 0.000002", " 0.000002"},
                      ProgramCase{0.0000025, " 0.000003", " 0.000003"},
                      ProgramCase{1.0000005, " 1.000001", " 1.000001"}, ProgramCase{2.5e-7, " 0.000000", " 0.000000"},
                      ProgramCase{-1e-9, "-0.000000", "-0.000000"}, ProgramCase{9.9999999, "10.000000", "10.000000"},
                      ProgramCase{-9.99999951, "-10.000000", "-10.00000"},
                      ProgramCase{99999999.9999995, "99999999.999999", "99999999."},
                      ProgramCase{123456789012345678901.0, "123456789012345684000.000000", "123456789"},
                      ProgramCase{1e18, "1000000000000000000.000000", "100000000"},
                      ProgramCase{1e20, "100000000000000000000.000000", "100000000"},
                      ProgramCase{1e36, "1000000000000000042000000000000000000.000000", "100000000"},
                      ProgramCase{std::nextafter(0x1p120, 0.0), "1329227995784915725000000000000000000.000000",
                                  "132922799"},
                      ProgramCase{0x1p120, " 1.3E+0036", " 1.3E+003"}, ProgramCase{1.19e38, " 1.2E+0038", " 1.2E+003"},
                      ProgramCase{1e300, " 1.0E+0300", " 1.0E+030"}, ProgramCase{-1e300, "-1.0E+0300", "-1.0E+030"},
                      ProgramCase{1.7976931348623157e308, " 1.8E+0308", " 1.8E+030"},
                      ProgramCase{4.9406564584124654e-324, " 0.000000", " 0.000000"},
                      ProgramCase{kInf, "     +Inf", "     +Inf"}, ProgramCase{-kInf, "     -Inf", "     -Inf"}));

struct OtherCase {
    double value;
    int width;
    // A negative count selects exponent form, where the width sets the digits after the point:
    // width minus 9, but at least one. Width 12 gives the three of -1.500E-0005.
    int decimals;
    std::string text;
};

void PrintTo(const OtherCase& c, std::ostream* os) {
    *os << c.value << " width " << c.width << " decimals " << c.decimals << " -> \"" << c.text << '"';
}

class FormatOther : public ::testing::TestWithParam<OtherCase> {};

TEST_P(FormatOther, Text) {
    const OtherCase& c = GetParam();
    EXPECT_EQ(FormatFixed(FromDouble(c.value), c.width, c.decimals).view(), c.text);
}

// The extremes pin the limits: 300 decimals become 216, and width 1000 becomes 255 characters. The
// -1.2e36 case fills those 255 exactly: sign, 37 digits, point and 216 decimals. Rounding may also
// carry into the exponent, as 9.96 becomes 1.0E+0001.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatOther,
    ::testing::Values(OtherCase{0.5, 0, 0, "1"}, OtherCase{2.5, 0, 0, "3"}, OtherCase{-0.4, 0, 0, "-0"},
                      OtherCase{3.14159, 8, 2, "    3.14"}, OtherCase{-3.14159, 10, 3, "    -3.142"},
                      OtherCase{0.1, 0, 20, "0.10000000000000001000"}, OtherCase{1.25, 10, -1, " 1.3E+0000"},
                      OtherCase{12.5, 10, -1, " 1.3E+0001"}, OtherCase{-1.5e-5, 12, -1, "-1.500E-0005"},
                      OtherCase{0, 9, -1, " 0.0E+0000"}, OtherCase{1e300, 20, -1, " 1.00000000000E+0300"},
                      OtherCase{9.96, 10, -1, " 1.0E+0001"}, OtherCase{25, -5, 300, "25." + std::string(216, '0')},
                      OtherCase{7, 1000, 0, std::string(254, ' ') + "7"},
                      OtherCase{-1.2e36, 0, 216,
                                "-1199999999999999962" + std::string(18, '0') + "." + std::string(216, '0')},
                      OtherCase{123.456, 1, 300, "123.4560000000000031" + std::string(216 - 16, '0')}));

TEST(FormatFixed, NotANumber) { EXPECT_EQ(FormatFixed(Extended::QuietNaN(), 9, 6).view(), "      Nan"); }

TEST(FormatFixed, RaisesNothingAndLeavesNoFault) {
    // Status flags are sticky, so whatever earlier code raised must be cleared before the loop.
    ResetFloatingPoint();
    for (double v : {1e-300, 1.7976931348623157e308, 4.9406564584124654e-324, 0x1p119, 123.456}) {
        EXPECT_NO_THROW(FormatFixed(FromDouble(v), 9, 6));
        EXPECT_EQ(StatusFlags() & (fpflag::Invalid | fpflag::Overflow | fpflag::ZeroDivide), 0);
    }
}

// The value is s times 10^k, with k taken from the binary exponent alone, so s can be 10 or more.
// 25 lies in [2^4, 2^5) and 4 × 0.30103 = 1.2 gives k = 1; 12.5 lies in [2^3, 2^4) and 0.9 gives k
// = 0, leaving s = 12.5.
TEST(ReduceToSignificand, EstimateMayLeaveSixteenth) {
    const Reduced r25 = ReduceToSignificand(FromDouble(25));
    EXPECT_EQ(r25.k, 1);
    EXPECT_EQ(RoundToDouble(r25.s), 2.5);
    const Reduced r12 = ReduceToSignificand(FromDouble(12.5));
    EXPECT_EQ(r12.k, 0);
    EXPECT_EQ(RoundToDouble(r12.s), 12.5);
    const Reduced r36 = ReduceToSignificand(FromDouble(1e36));
    EXPECT_EQ(r36.k, 35);
    EXPECT_EQ(std::string(MakeDigitString(r36).digits.data(), 19), "1000000000000000042");
}

TEST(CutToLength, LimitsAndShortTexts) {
    EXPECT_EQ(CutToLength("147.000000", 9), "147.00000");
    EXPECT_EQ(CutToLength("147.000000", 0), "");
    // A limit beyond the text's length returns it whole, without padding.
    EXPECT_EQ(CutToLength("147.000000", 255), "147.000000");
}

}  // namespace
}  // namespace calc

namespace calc {
namespace {

// A zero significand under a non-zero exponent (a pseudo-zero) is an
// encoding the unit does not support: read as its real indefinite, a NaN.
TEST(FormatFixed, PseudoZeroIsNotANumber) {
    EXPECT_EQ(FormatFixed(Extended::FromFields(false, 0x2250, 0), 9, 6).view(), "      Nan");
    // The sign bit is set here and exponent form is asked for, yet the text is the same: neither
    // shows on a NaN.
    EXPECT_EQ(FormatFixed(Extended::FromFields(true, 0x4000, 0), 9, -1).view(), "      Nan");
}

TEST(EstimateLog10Pow2, IsTheFloorNearZeroAndAtMostOneNearerZeroElsewhere) {
    for (std::int64_t e = -16446; e <= 16446; ++e) {
        const double exact = std::floor(static_cast<double>(e) * std::log10(2.0));
        const double estimate = EstimateLog10Pow2(e);
        if (e >= -680 && e <= 680) {
            ASSERT_EQ(estimate, exact) << e;
        } else {
            ASSERT_LE(std::abs(estimate - exact), 1.0) << e;
            // Together with the line above, this allows an error of one towards zero only; an
            // estimate too far from zero fails.
            ASSERT_LE(std::abs(estimate), std::abs(exact)) << e;
        }
    }
}

}  // namespace
}  // namespace calc
