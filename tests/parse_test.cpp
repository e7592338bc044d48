/*
 * Checks ParseDecimal on the value it reads and the error position it reports, down to the last
 * bit of an 80-bit number. Two tables of ParseCase feed the same parameterised test, one for
 * syntax and one for rounding and range. Separate tests cover overflow, which is thrown and not
 * returned, and ScaleByPowerOfTen at the ends of its range. The last test compares long random
 * digit runs with the same number built step by step from Multiply and AddDigit.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "test_values.h"

namespace calc {
namespace {

Extended X(double d) { return FromDouble(d); }
// For positive values that no double holds. The exponent is biased by 16383: 0x403E is 16446, so
// the power is 63, and a significand of all ones is then 2^64 - 1.
Extended Bits(std::uint16_t exponent, std::uint64_t significand) {
    return Extended::FromFields(false, exponent, significand);
}

struct ParseCase {
    // A std::string and not a C string, since one case has a zero byte in the middle and needs its
    // length given.
    std::string text;
    Extended value;
    // 0 when the whole text was accepted, otherwise the place of the first unfit character,
    // counted from 1: "9,8" gives 2. A text that stops too early gives its length plus one, so
    // "2e" gives 3.
    std::int32_t position;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" -> " << c.value << " at " << c.position;
}

class ParseSyntax : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSyntax, ValueAndErrorPosition) {
    const ParseCase& c = GetParam();
    const ParseResult r = ParseDecimal(c.text);
    // Compared for malformed texts too: "12.5x" expects 125, because the point is applied only
    // once the whole text has been accepted.
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(r.errorPosition, c.position) << '"' << c.text << '"';
}

// Malformed texts still give the digits read so far, unsigned and unscaled.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSyntax,
    ::testing::Values(ParseCase{"12.5", X(12.5), 0}, ParseCase{" 7", X(7), 0}, ParseCase{"7 ", X(7), 2},
                      ParseCase{"9,8", X(9), 2}, ParseCase{"-0", X(-0.0), 0}, ParseCase{"+3", X(3), 0},
                      ParseCase{".5", X(0.5), 0}, ParseCase{"5.", X(5), 0}, ParseCase{"1e3", X(1000), 0},
                      ParseCase{"1E+03", X(1000), 0}, ParseCase{"5.e3", X(5000), 0}, ParseCase{"1.5e2", X(150), 0},
                      ParseCase{"2e", X(2), 3}, ParseCase{"", X(0), 1}, ParseCase{"abc", X(0), 1},
                      ParseCase{"12abc", X(12), 3}, ParseCase{"12.5x", X(125), 5}, ParseCase{"-3x", X(3), 3},
                      ParseCase{"1.5e", X(15), 5}, ParseCase{"3.14e2x", X(314), 7}, ParseCase{"1.2.3", X(12), 4},
                      ParseCase{".", X(0), 0}, ParseCase{"-.", X(-0.0), 0}, ParseCase{"e5", X(0), 0},
                      ParseCase{"-", X(0), 2}, ParseCase{"   ", X(0), 4}, ParseCase{"- 5", X(0), 2},
                      ParseCase{"\t5", X(0), 1}, ParseCase{"$10", X(0), 1}, ParseCase{"  x", X(0), 3},
                      ParseCase{"1e-", X(1), 4}, ParseCase{"1e+x", X(1), 4}, ParseCase{"1e5x", X(1), 4},
                      ParseCase{"\xD0\x9C", X(0), 1}, ParseCase{std::string("1\0002", 3), X(1), 2}));

// From 5120 on the exponent alone decides, so "0e5120" is infinite while "0e5119" is zero.
// 4294967297 is 2^32 + 1, which would read as 1 if the exponent wrapped at 32 bits. The smallest
// positive value is about 3.6e-4951: 2e-4951 is over half of it and rounds up to it, 1e-4951 is
// under half and becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Precision, ParseSyntax,
    ::testing::Values(
        ParseCase{"0.1", Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD), 0},
        ParseCase{"18446744073709551615", Bits(0x403E, 0xFFFFFFFFFFFFFFFF), 0},
        // The last addition is a tie between 2^64 - 1 + 1 neighbours: even wins.
        ParseCase{"18446744073709551617", Bits(0x403F, 0x8000000000000000), 0},
        // One unit below the nearest value, from rounding digit by digit.
        ParseCase{"123456789012345678901234567890", Bits(0x405F, 0xC77487FB61B9F076), 0},
        ParseCase{"1e-30", Bits(0x3F9B, 0xA2425FF75E14FC31), 0},
        ParseCase{"1e400", Bits(0x452F, 0xDA763FC8CB9FF9E5), 0},
        ParseCase{"1e4932", Bits(0x7FFE, 0xD72CB2A95C7EF6CD), 0}, ParseCase{"1e5120", Extended::Infinity(), 0},
        ParseCase{"0e5120", Extended::Infinity(), 0}, ParseCase{"e5120", Extended::Infinity(), 0},
        ParseCase{"-1e5120", Extended::Infinity(true), 0}, ParseCase{"0e5119", X(0), 0},
        ParseCase{"1e4294967297", Extended::Infinity(), 0}, ParseCase{"1e-4294967297", X(0), 0},
        ParseCase{"1e99999999999999999999", Extended::Infinity(), 0}, ParseCase{"1e-5000", X(0), 0},
        ParseCase{"-1e-6000", X(-0.0), 0}, ParseCase{"2e-4951", Bits(0, 1), 0}, ParseCase{"1e-4951", X(0), 0},
        ParseCase{"1." + std::string(4932, '0'), X(1), 0}, ParseCase{"0." + std::string(199, '0') + "1e200", X(1), 0},
        ParseCase{std::string(1'000'000, '0'), X(0), 0}, ParseCase{std::string(1'000'000, ' '), X(0), 1'000'001}));

TEST(ParseDecimal, LongDigitRunsMatchTheExponentForm) {
    EXPECT_EQ(ParseDecimal("1" + std::string(4932, '0')).value, ParseDecimal("1e4932").value);
    // 1.1e4932 is still below the largest finite value, about 1.19e4932; "12e4931" in the next
    // test is just above it.
    EXPECT_TRUE(ParseDecimal("11e4931").value.IsFinite());
}

TEST(ParseDecimal, OverflowWhileAccumulatingOrScaling) {
    // "1." with 4933 zeros has the value 1 but overflows, because its digits are gathered as
    // 10^4933 before the point scales them down. With 4932 zeros it is read as 1.
    for (const std::string& text :
         {std::string("1e4933"), std::string("12e4931"), std::string("1e5119"), "1" + std::string(4933, '0'),
          "2" + std::string(4932, '0'), "1." + std::string(4933, '0'), "9" + std::string(1'000'000, '9')}) {
        EXPECT_THROW(ParseDecimal(text), EOverflow) << text.substr(0, 20);
        // The exception must leave the control word and the status flags as they were, or the next
        // calculation would run with altered settings.
        EXPECT_EQ(ControlWord(), DefaultControlWord);
        EXPECT_EQ(StatusFlags(), 0);
    }
}

TEST(ScaleByPowerOfTen, RangeEnds) {
    // The sign is not kept here, while "-1e5120" parses to minus infinity, so the parser has to
    // apply the sign after scaling.
    EXPECT_EQ(ScaleByPowerOfTen(X(-3), 5120), Extended::Infinity());
    EXPECT_EQ(ScaleByPowerOfTen(X(0), 5120), Extended::Infinity());
    EXPECT_EQ(ScaleByPowerOfTen(X(-3), -5120), X(0));
    EXPECT_EQ(ScaleByPowerOfTen(X(7), 0), X(7));
    EXPECT_EQ(ScaleByPowerOfTen(X(12), 3), X(12000));
    EXPECT_EQ(ScaleByPowerOfTen(X(12000), -3), X(12));
    // Inside the range of 5120 the result is really calculated, so one that is too large throws
    // and does not return infinity.
    EXPECT_THROW(ScaleByPowerOfTen(X(1), 4933), EOverflow);
}

}  // namespace
}  // namespace calc

namespace calc {
namespace {

// The reader's short forms for long digit runs must give what the general
// operations give, step by step: ten times the accumulator, then the digit.
TEST(ParseDecimal, LongRunsAgreeWithTheGeneralSteps) {
    // A fixed seed, so a failing run can be repeated.
    std::mt19937_64 random(99);
    for (int run = 0; run < 400; ++run) {
        // At most 4900 digits, which stays below the overflow limit near 10^4932.
        std::string text(1 + random() % 4900, '0');
        // About a third of the digits are drawn from 0 and 9 only, the others from all ten.
        for (char& c : text) c = static_cast<char>('0' + (random() % 3 == 0 ? 9 * (random() % 2) : random() % 10));
        Extended expected;
        // Each step rounds, so the order of steps is part of the expected result; the exact number
        // rounded once could differ in the last bit.
        for (char c : text) expected = AddDigit(Multiply(expected, FromDouble(10)), static_cast<unsigned>(c - '0'));
        ASSERT_EQ(ParseDecimal(text).value, expected) << text.size();
    }
}

}  // namespace
}  // namespace calc
