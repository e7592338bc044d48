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
//
// Every encoding is read as the x87 unit (387 and later) reads it, class by
// class (Classify), and the differential test holds each operation to the
// unit on every class:
// - zero, denormal, normal, infinity: their values; a denormal operand raises
//   the denormal flag;
// - pseudo-denormal (exponent 0 with the integer bit set): the denormal of
//   the same value, 2^-16382 * significand / 2^63, with the denormal flag;
// - unnormal, pseudo-zero (exponent 1..0x7FFE without the integer bit),
//   pseudo-infinity and pseudo-NaN (exponent 0x7FFF without it): encodings
//   the unit does not support: an invalid operand, whose result is the real
//   indefinite;
// - quiet NaN: returned as it is by an operation; of two NaN operands a
//   quiet one before a signalling one, else the one with the larger
//   significand (the first on a tie);
// - signalling NaN: likewise, quieted (its payload kept), raising invalid;
// - the default NaN of an invalid operation is the negative real indefinite,
//   FFFF:C000000000000000.
// What differs from the unit is said at the function (RoundToInteger).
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
    static constexpr std::uint64_t QuietBit = IntegerBit >> 1;
    // The real indefinite: the NaN an invalid operation gives.
    static constexpr Extended QuietNaN() { return FromFields(true, MaxExponent, IntegerBit | QuietBit); }
    // An unsigned integer, exactly.
    static constexpr Extended FromUint64(std::uint64_t n) {
        if (n == 0) return Zero();
        const int shift = std::countl_zero(n);
        return FromFields(false, static_cast<std::uint16_t>(Bias + 63 - shift), n << shift);
    }

    constexpr bool Sign() const { return (signExponent_ & 0x8000u) != 0; }
    constexpr std::uint16_t Exponent() const { return signExponent_ & MaxExponent; }
    constexpr std::uint64_t Significand() const { return significand_; }

    // The classes of the encodings (see the top of this file).
    // Whether the unit supports the encoding: all but those with a non-zero
    // exponent and no integer bit (unnormals, pseudo-zeros, -infinities, -NaNs).
    constexpr bool IsSupported() const { return Exponent() == 0 || (significand_ & IntegerBit) != 0; }
    // A normal: exponent 1..0x7FFE with the integer bit (every operation's usual operand).
    constexpr bool IsNormal() const {
        return static_cast<std::uint16_t>(Exponent() - 1) < MaxExponent - 1 && (significand_ & IntegerBit) != 0;
    }
    constexpr bool IsZero() const { return Exponent() == 0 && significand_ == 0; }
    // Denormals and pseudo-denormals.
    constexpr bool IsSubnormal() const { return Exponent() == 0 && significand_ != 0; }
    // Zeros, denormals and normals: a finite value (unsupported encodings are none).
    constexpr bool IsFinite() const { return Exponent() != MaxExponent && IsSupported(); }
    constexpr bool IsInfinity() const { return Exponent() == MaxExponent && significand_ == IntegerBit; }
    constexpr bool IsNaN() const { return Exponent() == MaxExponent && significand_ > IntegerBit; }
    constexpr bool IsSignalingNaN() const { return IsNaN() && (significand_ & QuietBit) == 0; }
    // The NaN with its quiet bit set.
    constexpr Extended Quieted() const { return FromFields(Sign(), Exponent(), significand_ | QuietBit); }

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

// Numeric order, as the unit's unordered compare (FUCOM) gives it: a NaN is
// unordered, +0 equals -0; a signalling NaN or an unsupported encoding is an
// invalid operand (and unordered), a denormal raises the denormal flag.
std::partial_ordering Compare(Extended a, Extended b);

// a * b. Infinity times zero is an invalid operation.
Extended Multiply(Extended a, Extended b);
// a / b. A finite non-zero value divided by zero is a zero divide; 0/0 and
// infinity/infinity are invalid.
Extended Divide(Extended a, Extended b);
// The same for a normal, finite, non-zero divisor whose significand's
// reciprocal (wide::Reciprocal) is known, as for the powers of ten.
Extended Divide(Extended a, Extended b, std::uint64_t reciprocal);
// accumulator + digit (the reader's step; any accumulator, any digit).
Extended AddDigit(Extended accumulator, unsigned digit);
// x rounded to an integer, ties to even, as the unit's FRNDINT rounds it
// (inexact when it changes), for a non-negative x below 2^64. Where the
// unit's rounded value is no such integer (a NaN, an unsupported encoding,
// an infinity, a negative value, 2^64 or more), the unsigned result cannot
// hold it: the model raises invalid and returns 2^63, as the unit's integer
// store (FISTP) does for an integer it cannot store.
std::uint64_t RoundToInteger(Extended x);

// binary64 widened exactly.
Extended FromDouble(double d);
// Rounded to binary64, to nearest with ties to even. A finite value of
// magnitude 2^1024 - 2^970 or more is an overflow; tiny values become
// subnormal or zero silently; infinities and zeros pass unchanged; a NaN
// keeps the top of its payload (quieted: a signalling one raises invalid);
// an unsupported encoding is invalid and gives binary64's indefinite.
double RoundToDouble(Extended x);

}  // namespace calc
