// An exact software model of the x87 80-bit extended format and of the
// operations the force calculation performs in it.
//
// A value has a sign bit, a 15-bit biased exponent (bias 16383) and a 64-bit
// significand whose top bit is the explicit integer bit. Exponent 0 holds the
// zeros and the subnormals (value = significand * 2^-16445); exponent 0x7FFF
// holds the infinities (significand 0x8000000000000000) and the NaNs.
//
// Every operation rounds its exact result once to a 64-bit significand, to
// nearest with ties to even, within the 80-bit exponent range with gradual
// underflow, and reports its exceptions to the floating-point environment
// (fpenv.h), which turns the unmasked ones into thrown errors before the
// result is delivered.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace calc {

class Extended {
public:
    static constexpr std::uint16_t Bias = 16383;
    static constexpr std::uint16_t MaxExponent = 0x7FFF;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

    constexpr Extended() = default;  // positive zero

    static constexpr Extended FromFields(bool negative, std::uint16_t biasedExponent, std::uint64_t significand) {
        Extended x;
        x.signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & MaxExponent));
        x.significand_ = significand;
        return x;
    }
    static constexpr Extended Zero(bool negative = false) { return FromFields(negative, 0, 0); }
    static constexpr Extended Infinity(bool negative = false) { return FromFields(negative, MaxExponent, IntegerBit); }
    static constexpr Extended QuietNaN() { return FromFields(false, MaxExponent, IntegerBit | (IntegerBit >> 1)); }
    // An unsigned integer, exactly.
    static constexpr Extended FromUint64(std::uint64_t n) {
        if (n == 0) return Zero();
        const int shift = std::countl_zero(n);
        return FromFields(false, static_cast<std::uint16_t>(Bias + 63 - shift), n << shift);
    }

    constexpr bool Sign() const { return (signExponent_ & 0x8000u) != 0; }
    constexpr std::uint16_t Exponent() const { return signExponent_ & MaxExponent; }
    constexpr std::uint64_t Significand() const { return significand_; }

    // A zero significand below the top exponent is a zero whatever its
    // exponent; other encodings without the integer bit (the x87's
    // unnormals) are read as the value they denote.
    constexpr bool IsZero() const { return Exponent() != MaxExponent && significand_ == 0; }
    constexpr bool IsSubnormal() const { return Exponent() == 0 && significand_ != 0; }
    constexpr bool IsFinite() const { return Exponent() != MaxExponent; }
    constexpr bool IsInfinity() const { return Exponent() == MaxExponent && significand_ == IntegerBit; }
    constexpr bool IsNaN() const { return Exponent() == MaxExponent && significand_ != IntegerBit; }

    // Bit-for-bit identity: +0 and -0 differ.
    friend constexpr bool operator==(const Extended&, const Extended&) = default;

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// Exact sign change.
constexpr Extended Negate(Extended x) { return Extended::FromFields(!x.Sign(), x.Exponent(), x.Significand()); }
// Exact magnitude.
constexpr Extended Abs(Extended x) { return Extended::FromFields(false, x.Exponent(), x.Significand()); }

// Numeric order; NaN is unordered and +0 equals -0.
std::partial_ordering Compare(Extended a, Extended b);

// a * b. Infinity times zero is an invalid operation.
Extended Multiply(Extended a, Extended b);
// a / b. A finite non-zero value divided by zero is a zero divide.
Extended Divide(Extended a, Extended b);
// The same for a normal, finite, non-zero divisor whose significand's
// reciprocal (wide::Reciprocal) is known, as for the powers of ten.
Extended Divide(Extended a, Extended b, std::uint64_t reciprocal);
// accumulator + digit, for a non-negative finite accumulator and a digit 0..9.
Extended AddDigit(Extended accumulator, unsigned digit);
// A non-negative value below 2^64 rounded to an integer, ties to even.
std::uint64_t RoundToInteger(Extended x);

// binary64 widened exactly.
Extended FromDouble(double d);
// Rounded to binary64, to nearest with ties to even. A finite value of
// magnitude 2^1024 - 2^970 or more is an overflow; tiny values become
// subnormal or zero silently; infinities and zeros pass unchanged.
double RoundToDouble(Extended x);

}  // namespace calc
