#include "calc/extended.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <limits>
#include <utility>

#include "calc/fpenv.h"
#include "calc/wide.h"

namespace calc {

static_assert(std::numeric_limits<double>::is_iec559, "binary64 doubles are required");

namespace {

using wide::U128;

constexpr int kBias = Extended::Bias;
// A U128 value w with its top bit set stands for w * 2^power; the top bit is
// worth 2^(power + 127), so its biased exponent is power + kTopBit + kBias.
constexpr std::int32_t kTopBit = 127;

// Round half to even: whether a value cut after its last kept bit goes up,
// given whether that bit is odd, the first bit cut off, and whether any bit
// after that one is set.
constexpr bool RoundsUp(bool lastKeptOdd, bool roundBit, bool below) { return roundBit && (below || lastKeptOdd); }

// x >> shift, every bit shifted out of the bottom gathered into `sticky`.
constexpr U128 ShiftRightSticky(U128 x, std::int64_t shift, bool& sticky) {
    assert(shift >= 0);
    if (shift == 0) return x;
    if (shift >= 128) {
        sticky = sticky || x.hi != 0 || x.lo != 0;
        return {};
    }
    if (shift >= 64) {
        sticky = sticky || x.lo != 0 || (shift > 64 && (x.hi << (128 - shift)) != 0);
        return {0, shift == 64 ? x.hi : x.hi >> (shift - 64)};
    }
    sticky = sticky || (x.lo << (64 - shift)) != 0;
    return {x.hi >> shift, (x.lo >> shift) | (x.hi << (64 - shift))};
}

// A finite non-zero operand as significand * 2^(exponent - 16383 - 63) with
// the integer bit set (subnormals normalised into a smaller exponent).
struct Unpacked {
    std::uint64_t significand;
    std::int32_t exponent;
};

Unpacked Normalise(Extended x) {
    std::int32_t exponent = x.Exponent() == 0 ? 1 : x.Exponent();
    std::uint64_t significand = x.Significand();
    const int shift = std::countl_zero(significand);
    return {significand << shift, exponent - shift};
}

// The rounding of a result below the normal range (biased exponent < 1):
// gradual underflow to a subnormal or zero.
[[gnu::noinline]] Extended RoundTiny(bool negative, std::int32_t exponent, U128 wide, bool sticky, std::uint16_t flags,
                                     const char* operation) {
    // Align to the smallest exponent (biased 1), keeping a sticky bit.
    assert(exponent < 1);
    wide = ShiftRightSticky(wide, 1 - static_cast<std::int64_t>(exponent), sticky);
    std::uint64_t significand = wide.hi;
    const bool roundBit = (wide.lo >> 63) != 0;
    const bool below = sticky || (wide.lo << 1) != 0;
    if (roundBit || below) flags |= fpflag::Inexact | fpflag::Underflow;
    if (RoundsUp(significand & 1, roundBit, below)) ++significand;  // cannot carry out: the top bit was clear
    const std::uint16_t biased = (significand & Extended::IntegerBit) ? 1 : 0;  // rounded up into the normal range
    if (flags) SignalExceptions(flags, operation);
    return Extended::FromFields(negative, biased, significand);
}

[[gnu::noinline]] Extended Overflowed(bool negative, std::uint16_t flags, const char* operation) {
    SignalExceptions(flags | fpflag::Overflow | fpflag::Inexact, operation);  // throws while overflow is unmasked
    return Extended::Infinity(negative);
}

// value = wide * 2^power, with the top bit of `wide` set; `sticky` says that
// non-zero bits lie below it. Rounds to the 80-bit format, reports the
// exceptions (an unmasked overflow throws) and returns the result.
inline Extended RoundAndPack(bool negative, std::int32_t power, U128 wide, bool sticky, std::uint16_t flags,
                             const char* operation) {
    assert((wide.hi >> 63) != 0);
    std::int32_t exponent = power + kTopBit + kBias;  // biased exponent of the top bit
    if (exponent < 1) [[unlikely]]
        return RoundTiny(negative, exponent, wide, sticky, flags, operation);
    std::uint64_t significand = wide.hi;
    const bool roundBit = (wide.lo >> 63) != 0;
    const bool below = sticky || (wide.lo << 1) != 0;
    if (roundBit || below) {
        flags |= fpflag::Inexact;
        if (RoundsUp(significand & 1, roundBit, below)) {
            if (++significand == 0) {  // carried out of the top: 2^64
                significand = Extended::IntegerBit;
                ++exponent;
            }
        }
    }
    if (exponent >= Extended::MaxExponent) [[unlikely]]
        return Overflowed(negative, flags, operation);
    if (flags) SignalExceptions(flags, operation);
    return Extended::FromFields(negative, static_cast<std::uint16_t>(exponent), significand);
}

U128 ShiftLeft(U128 x, int n) {
    assert(n >= 0 && n < 128);
    if (n == 0) return x;
    if (n >= 64) return {x.lo << (n - 64), 0};
    return {(x.hi << n) | (x.lo >> (64 - n)), x.lo << n};
}

int CountLeadingZeros(U128 x) { return x.hi != 0 ? std::countl_zero(x.hi) : 64 + std::countl_zero(x.lo); }

// The answer of an operation with a NaN or an unsupported operand, as the
// unit gives it; false when both operands are numbers (zeros, denormals,
// normals, infinities). An unsupported operand is invalid and gives the real
// indefinite; a signalling NaN is invalid; the NaN returned is a quiet one
// before a signalling one, else the one with the larger significand (the
// first on a tie), quieted.
bool NaNOperands(Extended a, Extended b, Extended& result, const char* operation) {
    if (!a.IsSupported() || !b.IsSupported()) {
        SignalExceptions(fpflag::Invalid, operation);
        result = Extended::QuietNaN();
        return true;
    }
    if (!a.IsNaN() && !b.IsNaN()) return false;
    if (a.IsSignalingNaN() || b.IsSignalingNaN()) SignalExceptions(fpflag::Invalid, operation);
    // A quiet NaN before a signalling one; else the larger significand.
    const bool takeB = !a.IsNaN() || (b.IsNaN() && (a.IsSignalingNaN() != b.IsSignalingNaN()
                                                        ? a.IsSignalingNaN()
                                                        : (b.Significand() | Extended::QuietBit) >
                                                              (a.Significand() | Extended::QuietBit)));
    result = (takeB ? b : a).Quieted();
    return true;
}

// The same for one operand.
bool NaNOperand(Extended a, Extended& result, const char* operation) {
    return NaNOperands(a, Extended::Zero(), result, operation);
}

}  // namespace

namespace {
// The order of two numbers (zeros, denormals, normals, infinities).
std::partial_ordering CompareNumbers(Extended a, Extended b) {
    if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
    if (a.Sign() != b.Sign()) return a.Sign() ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: the encodings of non-negative values order like (exponent, significand).
    const auto magnitude = [](Extended x) {
        const Unpacked u = x.IsZero() ? Unpacked{0, std::numeric_limits<std::int32_t>::min()} : Normalise(x);
        return std::pair{u.exponent, u.significand};
    };
    const auto order = magnitude(a) <=> magnitude(b);
    if (order == 0) return std::partial_ordering::equivalent;
    const bool less = (order < 0) != a.Sign();
    return less ? std::partial_ordering::less : std::partial_ordering::greater;
}
}  // namespace

namespace {
// The order with every other pair of operands.
[[gnu::noinline]] std::partial_ordering CompareOther(Extended a, Extended b) {
    if (!a.IsSupported() || !b.IsSupported() || a.IsSignalingNaN() || b.IsSignalingNaN()) {
        SignalExceptions(fpflag::Invalid, "compare");
        return std::partial_ordering::unordered;
    }
    if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
    if (a.IsSubnormal() || b.IsSubnormal()) SignalExceptions(fpflag::Denormal, "compare");
    return CompareNumbers(a, b);
}
}  // namespace

std::partial_ordering Compare(Extended a, Extended b) {
    if (a.IsNormal() && b.IsNormal()) [[likely]]
        return CompareNumbers(a, b);
    return CompareOther(a, b);
}

namespace {
// x * y for normalised operands, with the flags raised so far.
inline Extended MultiplyUnpacked(bool negative, Unpacked x, Unpacked y, std::uint16_t flags) {
    U128 product = wide::Multiply(x.significand, y.significand);
    // x * y = (sx * 2^(ex - kBias - 63)) * (sy * 2^(ey - kBias - 63)) = product * 2^power; the
    // product of two significands with their top bits set has its top bit at 127 or at 126.
    std::int32_t power = (x.exponent - kBias - 63) + (y.exponent - kBias - 63);
    if ((product.hi >> 63) == 0) {
        product = ShiftLeft(product, 1);
        --power;
    }
    return RoundAndPack(negative, power, product, false, flags, "multiply");
}
}  // namespace

namespace {
// Every other pair of operands.
[[gnu::noinline]] Extended MultiplyOther(Extended a, Extended b) {
    const bool negative = a.Sign() != b.Sign();
    Extended nan;
    if (NaNOperands(a, b, nan, "multiply")) return nan;
    // A denormal operand is reported whatever the other one is.
    const std::uint16_t flags = (a.IsSubnormal() || b.IsSubnormal()) ? fpflag::Denormal : 0;
    if (flags) SignalExceptions(flags, "multiply");
    if (a.IsInfinity() || b.IsInfinity()) {
        if (a.IsZero() || b.IsZero()) {
            SignalExceptions(fpflag::Invalid, "multiply");
            return Extended::QuietNaN();
        }
        return Extended::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) return Extended::Zero(negative);
    return MultiplyUnpacked(negative, Normalise(a), Normalise(b), flags);
}
}  // namespace

Extended Multiply(Extended a, Extended b) {
    if (a.IsNormal() && b.IsNormal()) [[likely]]
        return MultiplyUnpacked(a.Sign() != b.Sign(), {a.Significand(), a.Exponent()},
                                {b.Significand(), b.Exponent()}, 0);
    return MultiplyOther(a, b);
}

namespace {

// The special operands of a division; false when both are finite and non-zero.
bool DivideSpecial(Extended a, Extended b, Extended& result) {
    const bool negative = a.Sign() != b.Sign();
    if (NaNOperands(a, b, result, "divide")) return true;
    // A denormal operand is reported whatever the other one is, but for a
    // zero divisor, which the unit tells first.
    if ((a.IsSubnormal() || b.IsSubnormal()) && !b.IsZero()) SignalExceptions(fpflag::Denormal, "divide");
    if (a.IsInfinity()) {
        if (b.IsInfinity()) {
            SignalExceptions(fpflag::Invalid, "divide");
            result = Extended::QuietNaN();
        } else {
            result = Extended::Infinity(negative);
        }
    } else if (b.IsInfinity()) {
        result = Extended::Zero(negative);
    } else if (b.IsZero()) {
        SignalExceptions(a.IsZero() ? fpflag::Invalid : fpflag::ZeroDivide, "divide");
        result = a.IsZero() ? Extended::QuietNaN() : Extended::Infinity(negative);
    } else if (a.IsZero()) {
        result = Extended::Zero(negative);
    } else {
        return false;
    }
    return true;
}

// a / y for a finite non-zero a and a normalised divisor y.
Extended DivideFinite(Extended a, bool divisorNegative, Unpacked y, std::uint64_t reciprocal, std::uint16_t flags) {
    if (a.IsSubnormal()) flags |= fpflag::Denormal;
    const Unpacked x = a.IsSubnormal() ? Normalise(a) : Unpacked{a.Significand(), a.Exponent()};
    // q = floor(x * 2^63 / y), 63 or 64 bits, with remainder r: the value is
    // (q + r/y) * 2^power. The bits that rounding needs beyond q follow from
    // comparing the remainder with the divisor.
    const std::uint64_t y_ = y.significand;
    const wide::DivResult head = wide::DivideBy(x.significand >> 1, x.significand << 63, y_, reciprocal);
    std::uint64_t q = head.quotient, r = head.remainder;
    std::int32_t power = x.exponent - y.exponent - 63;
    if ((q >> 63) == 0) {  // one more quotient bit: 2r >= y?
        const bool bit = r >= y_ - r;
        r = bit ? r - (y_ - r) : r + r;
        q = (q << 1) | (bit ? 1 : 0);
        --power;
    }
    const bool half = r >= y_ - r;  // r/y >= 1/2
    const bool sticky = half ? r != y_ - r : r != 0;
    return RoundAndPack(a.Sign() != divisorNegative, power - 64, U128{q, half ? Extended::IntegerBit : 0}, sticky,
                        flags, "divide");
}

}  // namespace

Extended Divide(Extended a, Extended b) {
    if (a.IsNormal() && b.IsNormal()) [[likely]] {
        const Unpacked y{b.Significand(), b.Exponent()};
        return DivideFinite(a, b.Sign(), y, wide::Reciprocal(y.significand), 0);
    }
    Extended special;
    if (DivideSpecial(a, b, special)) return special;
    const Unpacked y = Normalise(b);
    return DivideFinite(a, b.Sign(), y, wide::Reciprocal(y.significand), b.IsSubnormal() ? fpflag::Denormal : 0);
}

namespace {
// The same for every other dividend, or a divisor that is no normal.
[[gnu::noinline]] Extended DivideOther(Extended a, Extended b, std::uint64_t reciprocal) {
    if (!b.IsNormal()) return Divide(a, b);  // not the divisor whose reciprocal this is
    if (!a.IsFinite() || a.IsZero()) {
        Extended special;
        DivideSpecial(a, b, special);
        return special;
    }
    return DivideFinite(a, b.Sign(), Unpacked{b.Significand(), b.Exponent()}, reciprocal, 0);
}
}  // namespace

Extended Divide(Extended a, Extended b, std::uint64_t reciprocal) {
    if (a.IsNormal() && b.IsNormal()) [[likely]]
        return DivideFinite(a, b.Sign(), Unpacked{b.Significand(), b.Exponent()}, reciprocal, 0);
    return DivideOther(a, b, reciprocal);
}

namespace {

// a + b for finite non-zero operands: the larger magnitude's significand
// stands in the top half of 128 bits, the other's shifted below it with the
// bits shifted out gathered as a sticky bit; a difference with such bits
// keeps them as its lowest bit ("jamming"): they lie more than 64 places
// below its top, and it moves up by one place at most, so the rounding
// sees them below its half.
Extended AddFinite(Extended a, Extended b, std::uint16_t flags) {
    Unpacked big = Normalise(a), small = Normalise(b);
    bool bigNegative = a.Sign(), smallNegative = b.Sign();
    if (std::pair(big.exponent, big.significand) < std::pair(small.exponent, small.significand)) {
        std::swap(big, small);
        std::swap(bigNegative, smallNegative);
    }
    bool sticky = false;
    const U128 addend = ShiftRightSticky(U128{small.significand, 0}, big.exponent - small.exponent, sticky);
    std::int32_t power = big.exponent - kBias - kTopBit;
    U128 sum;
    if (bigNegative == smallNegative) {
        const std::uint64_t lo = addend.lo;  // the big one has nothing in its low half
        const std::uint64_t hi = big.significand + addend.hi;
        sum = {hi, lo};
        if (hi < big.significand) {  // carried out of the top
            sticky = sticky || (sum.lo & 1);
            sum = {(sum.hi >> 1) | Extended::IntegerBit, (sum.lo >> 1) | (sum.hi << 63)};
            ++power;
        }
    } else {
        const std::uint64_t lo = 0 - addend.lo - (sticky ? 1 : 0);
        const std::uint64_t borrow = (addend.lo != 0 || sticky) ? 1 : 0;
        sum = {big.significand - addend.hi - borrow, lo | (sticky ? 1 : 0)};
        sticky = false;
        if (sum.hi == 0 && sum.lo == 0) return Extended::Zero();  // exact cancellation: +0, to nearest
        const int shift = CountLeadingZeros(sum);
        sum = ShiftLeft(sum, shift);
        power -= shift;
    }
    return RoundAndPack(bigNegative, power, sum, sticky, flags, "add");
}

}  // namespace

namespace {
// a + d for a positive normal a and a positive integer d, the reader's step:
// a sum of two positive values, the larger one's significand in the top
// half of 128 bits.
Extended AddToPositive(Extended a, Extended d) {
    Unpacked big{a.Significand(), a.Exponent()}, small = Normalise(d);
    if (big.exponent < small.exponent) std::swap(big, small);
    const std::int32_t distance = big.exponent - small.exponent;
    bool sticky = false;
    const U128 addend = ShiftRightSticky(U128{small.significand, 0}, distance, sticky);
    std::int32_t power = big.exponent - kBias - kTopBit;
    U128 sum{big.significand + addend.hi, addend.lo};
    if (sum.hi < big.significand) {  // carried out of the top
        sticky = sticky || (sum.lo & 1);
        sum = {(sum.hi >> 1) | Extended::IntegerBit, (sum.lo >> 1) | (sum.hi << 63)};
        ++power;
    }
    return RoundAndPack(false, power, sum, sticky, 0, "add");
}
}  // namespace

Extended AddDigit(Extended accumulator, unsigned digit) {
    // The reader's usual steps: a positive normal or +0 accumulator, plus
    // nothing (exact, without flags) or plus a digit.
    if (accumulator.IsNormal() && !accumulator.Sign()) [[likely]] {
        if (digit == 0) return accumulator;
        return AddToPositive(accumulator, Extended::FromUint64(digit));
    }
    if (accumulator == Extended::Zero()) return Extended::FromUint64(digit);
    const Extended d = Extended::FromUint64(digit);
    Extended nan;
    if (NaNOperand(accumulator, nan, "add")) return nan;
    if (accumulator.IsInfinity()) return accumulator;
    const std::uint16_t flags = accumulator.IsSubnormal() ? fpflag::Denormal : 0;
    if (accumulator.IsZero() || d.IsZero()) {
        if (flags) SignalExceptions(flags, "add");
        if (accumulator.IsZero()) return d.IsZero() ? Extended::Zero() : d;  // -0 + +0 is +0
        if (!accumulator.IsSubnormal()) return accumulator;  // a number plus nothing
        // A denormal plus nothing: the same value, a pseudo-denormal as the normal it is.
        const std::uint64_t s = accumulator.Significand();
        return Extended::FromFields(accumulator.Sign(), (s & Extended::IntegerBit) ? 1 : 0, s);
    }
    return AddFinite(accumulator, d, flags);
}

namespace {
constexpr std::uint64_t kIntegerIndefinite = Extended::IntegerBit;  // the unit's integer indefinite, 2^63

// |x| rounded to an integer, ties to even, for a normalised |x| below 2^64.
std::uint64_t RoundMagnitude(Unpacked u, bool& inexact) {
    const std::int32_t unbiased = u.exponent - kBias;  // value = significand * 2^(unbiased - 63)
    inexact = false;
    if (unbiased == 63) return u.significand;
    if (unbiased < -1) {
        inexact = true;
        return 0;
    }
    const int shift = 63 - unbiased;  // 1 .. 64
    const std::uint64_t whole = shift == 64 ? 0 : u.significand >> shift;
    const std::uint64_t fraction = shift == 64 ? u.significand : u.significand << (64 - shift);
    const std::uint64_t half = Extended::IntegerBit;
    inexact = fraction != 0;
    return RoundsUp(whole & 1, fraction >= half, fraction > half) ? whole + 1 : whole;
}

// Every other operand: a NaN, an unsupported encoding, an infinity, a
// zero, a denormal, a negative value, 2^64 or more.
[[gnu::noinline]] std::uint64_t RoundOtherToInteger(Extended x) {
    Extended nan;
    if (NaNOperand(x, nan, "round") || x.IsInfinity()) {
        SignalExceptions(fpflag::Invalid, "round");
        return kIntegerIndefinite;
    }
    if (x.IsZero()) return 0;
    if (x.IsSubnormal()) SignalExceptions(fpflag::Denormal, "round");
    const Unpacked u = Normalise(x);
    if (u.exponent - kBias >= 64) {
        SignalExceptions(fpflag::Invalid, "round");
        return kIntegerIndefinite;
    }
    bool inexact;
    const std::uint64_t result = RoundMagnitude(u, inexact);
    // A negative integer: the unsigned result cannot hold it.
    const bool negative = x.Sign() && result != 0;
    const std::uint16_t flags = (inexact ? fpflag::Inexact : 0) | (negative ? fpflag::Invalid : 0);
    if (flags) SignalExceptions(flags, "round");
    return negative ? kIntegerIndefinite : result;
}
}  // namespace

std::uint64_t RoundToInteger(Extended x) {
    if (x.IsNormal() && !x.Sign() && x.Exponent() < kBias + 64) [[likely]] {
        bool inexact;
        const std::uint64_t result = RoundMagnitude({x.Significand(), x.Exponent()}, inexact);
        if (inexact) SignalExceptions(fpflag::Inexact, "round");
        return result;
    }
    return RoundOtherToInteger(x);
}

Extended FromDouble(double d) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        if (fraction == 0) return Extended::Infinity(negative);
        return Extended::FromFields(negative, Extended::MaxExponent,
                                    Extended::IntegerBit | (Extended::IntegerBit >> 1) | (fraction << 11));
    }
    if (field == 0) {
        if (fraction == 0) return Extended::Zero(negative);
        const int shift = std::countl_zero(fraction);  // >= 12
        return Extended::FromFields(negative, static_cast<std::uint16_t>(kBias - 1022 - (shift - 11)),
                                    fraction << shift);
    }
    return Extended::FromFields(negative, static_cast<std::uint16_t>(field - 1023 + kBias),
                                Extended::IntegerBit | (fraction << 11));
}

namespace {
// A normal or denormal value rounded to binary64.
double RoundNumberToDouble(Extended x) {
    const std::uint64_t sign = x.Sign() ? std::uint64_t{1} << 63 : 0;
    // The unit's store reports no denormal operand.
    std::uint16_t flags = 0;
    const Unpacked u = Normalise(x);
    std::int32_t unbiased = u.exponent - kBias;  // value = significand * 2^(unbiased - 63)
    // Keep `kept` bits of the significand: 53 for normal results, fewer below 2^-1022.
    const std::int64_t keptBits = unbiased >= -1022 ? 53 : 53 - (-1022 - static_cast<std::int64_t>(unbiased));
    std::uint64_t units;  // the result's significand in units of its last place
    if (keptBits <= 0) {
        // Below half the smallest subnormal, or exactly at it when keptBits == 0.
        const bool halfway = keptBits == 0 && u.significand == Extended::IntegerBit;
        units = (keptBits == 0 && !halfway) ? 1 : 0;
        flags |= fpflag::Inexact | fpflag::Underflow;
    } else {
        const int drop = 64 - static_cast<int>(keptBits);  // 11 .. 63
        units = u.significand >> drop;
        const std::uint64_t rest = u.significand & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (rest != 0) {
            flags |= fpflag::Inexact;
            if (unbiased < -1022) flags |= fpflag::Underflow;
        }
        if (RoundsUp(units & 1, rest >= half, rest > half)) ++units;
    }
    std::uint64_t bits;
    if (unbiased >= -1022) {
        if (units == (std::uint64_t{1} << 53)) {
            units >>= 1;
            ++unbiased;
        }
        if (unbiased > 1023) {
            flags |= fpflag::Overflow | fpflag::Inexact;
            SignalExceptions(flags, "store");  // throws while overflow is unmasked
            return std::bit_cast<double>(sign | 0x7FF0000000000000u);
        }
        bits = (static_cast<std::uint64_t>(unbiased + 1023) << 52) | (units & ((std::uint64_t{1} << 52) - 1));
    } else {
        bits = units;  // a subnormal; 2^52 units is the smallest normal, encoded alike
    }
    if (flags) SignalExceptions(flags, "store");
    return std::bit_cast<double>(sign | bits);
}
}  // namespace

double RoundToDouble(Extended x) {
    if (x.IsNormal()) [[likely]]
        return RoundNumberToDouble(x);
    Extended nan;
    if (NaNOperand(x, nan, "store")) x = nan;
    const std::uint64_t sign = x.Sign() ? std::uint64_t{1} << 63 : 0;
    if (x.IsNaN()) return std::bit_cast<double>(sign | 0x7FF8000000000000u | ((x.Significand() << 1) >> 12));
    if (x.IsInfinity()) return std::bit_cast<double>(sign | 0x7FF0000000000000u);
    if (x.IsZero()) return std::bit_cast<double>(sign);
    return RoundNumberToDouble(x);
}

}  // namespace calc
