#include "calc/parse.h"

#include <limits>

#include "calc/fpenv.h"
#include "calc/scale.h"

namespace calc {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Corrections for multiplying a significand by ten with shifts and adds
// (see Accumulator::TimesTen), indexed by the significand's low 5 bits.
struct TimesTenTables {
    std::uint8_t add3[32];
    std::uint8_t add4[32];
    bool inexact3[32];
    bool inexact4[32];
};
constexpr TimesTenTables MakeTimesTenTables() {
    TimesTenTables t{};
    for (unsigned r = 0; r < 32; ++r) {
        const unsigned low = r * 10;  // the product's low bits
        const unsigned rest3 = low & 7, odd3 = (low >> 3) & 1;
        const unsigned rest4 = low & 15, odd4 = (low >> 4) & 1;
        const unsigned r8 = r & 7;
        const unsigned carry4 = (5 * r8) / 8 - (r8 >> 1);  // floor(5m/8) - (m>>1) - (m>>3)
        t.add3[r] = static_cast<std::uint8_t>(rest3 + odd3 > 4 ? 1 : 0);
        t.add4[r] = static_cast<std::uint8_t>(carry4 + (rest4 + odd4 > 8 ? 1 : 0));
        t.inexact3[r] = rest3 != 0;
        t.inexact4[r] = rest4 != 0;
    }
    return t;
}
constexpr TimesTenTables kTimesTen = MakeTimesTenTables();

// Digits form one whole number: each digit multiplies by ten and adds, with
// the two steps rounded separately. While the number stays below 2^64 every
// step is exact, so it is kept as an integer until then. Beyond that the
// multiplication by ten has a short branch-free form, and once a unit in the
// last place is 32 or more a digit (at most 9, below half a unit) never
// changes the rounded sum, so it is not added at all.
class Accumulator {
public:
    // Takes the digits from text[i] on up to the first other character and
    // returns the index of that character (or the length).
    std::size_t AddDigits(std::string_view text, std::size_t i) {
        const std::size_t n = text.size();
        if (!extended_) {
            for (; i < n && IsDigit(text[i]); ++i) {
                const auto digit = static_cast<unsigned>(text[i] - '0');
                if (integer_ > kExactLimit) return AddRoundedDigits(text, i);
                integer_ = integer_ * 10 + digit;
            }
            return i;
        }
        return AddRoundedDigits(text, i);
    }

    Extended Value() const { return extended_ ? value_ : Extended::FromUint64(integer_); }

private:
    // The digits from text[i] on once the number has left the exact range.
    [[gnu::noinline]] std::size_t AddRoundedDigits(std::string_view text, std::size_t i) {
        const std::size_t n = text.size();
        if (!extended_) {
            extended_ = true;
            value_ = Extended::FromUint64(integer_);
        }
        std::uint64_t significand = value_.Significand();
        int exponent = value_.Exponent();
        bool inexact = false;
        const bool inexactTraps = (ControlWord() & fpflag::Inexact) == 0;
        for (; i < n && IsDigit(text[i]); ++i) {
            const auto digit = static_cast<unsigned>(text[i] - '0');
            if (exponent < Extended::Bias + 65) {  // a digit may still move the sum: the full steps
                value_ = Extended::FromFields(false, static_cast<std::uint16_t>(exponent), significand);
                AddRounded(digit);
                significand = value_.Significand();
                exponent = value_.Exponent();
                continue;
            }
            inexact |= TimesTen(significand, exponent) | (digit != 0);
            if (exponent >= Extended::MaxExponent) [[unlikely]] {
                SignalExceptions(fpflag::Overflow | fpflag::Inexact, "multiply");  // throws while unmasked
                significand = Extended::IntegerBit;
                exponent = Extended::MaxExponent;
                break;
            }
            if (inexact && inexactTraps) [[unlikely]] {
                SignalExceptions(fpflag::Inexact, "multiply");  // unmasked: a fault at this very step
            }
        }
        value_ = Extended::FromFields(false, static_cast<std::uint16_t>(exponent), significand);
        if (inexact) SignalExceptions(fpflag::Inexact, "multiply");
        return i;
    }

    // One digit with the general operations: multiply, then add.
    void AddRounded(unsigned digit) { value_ = AddDigit(Multiply(value_, Extended::FromUint64(10)), digit); }

    // significand * 10 rounded to 64 bits, ties to even, for a normal value,
    // without a multiplication. The 68-bit product m * 10 needs a shift of
    // 3 bits back while m < 0xCCCCCCCCCCCCCCCD and of 4 bits from there on:
    //   (10 m) >> 3 = m + (m >> 2)                 exactly, and
    //   (10 m) >> 4 = (m >> 1) + (m >> 3) + c      with c from m's low 3 bits.
    // The rounding of the dropped bits depends only on m's low 5 bits too, so
    // both corrections come from small tables beside the additions. Returns
    // whether the step was inexact.
    static bool TimesTen(std::uint64_t& significand, int& exponent) {
        const std::uint64_t m = significand;
        const unsigned low = static_cast<unsigned>(m & 31);
        std::uint64_t result;
        bool inexact;
        if (m >= 0xCCCCCCCCCCCCCCCDu) {
            result = (m >> 1) + (m >> 3) + kTimesTen.add4[low];
            inexact = kTimesTen.inexact4[low];
            exponent += 4;
        } else {
            result = m + (m >> 2) + kTimesTen.add3[low];
            inexact = kTimesTen.inexact3[low];
            exponent += 3;
        }
        if (result == 0) [[unlikely]] {  // rounded up to 2^64: 2^63 one binade higher
            result = Extended::IntegerBit;
            ++exponent;
        }
        significand = result;
        return inexact;
    }

    static constexpr std::uint64_t kExactLimit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
    std::uint64_t integer_ = 0;
    Extended value_;
    bool extended_ = false;
};

std::int32_t Position(std::size_t index) {  // 1-based, saturated
    constexpr auto limit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(index + 1 > limit ? limit : index + 1);
}

// Steps over an optional "+" or "-" at text[i]; true for "-".
bool TakeSign(std::string_view text, std::size_t& i) {
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) return text[i++] == '-';
    return false;
}

// Far beyond any scale that matters, yet far from overflowing.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

}  // namespace

ParseResult ParseDecimal(std::string_view text) {
    const std::size_t n = text.size();
    if (n == 0) return {Extended::Zero(), 1};
    Accumulator accumulator;
    const auto malformed = [&](std::size_t index) { return ParseResult{accumulator.Value(), Position(index)}; };

    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    const bool negative = TakeSign(text, i);
    if (i == n) return malformed(n);

    std::int64_t fractionDigits = 0;
    std::int64_t exponent = 0;
    i = accumulator.AddDigits(text, i);
    if (i < n && text[i] == '.') {
        const std::size_t start = ++i;
        i = accumulator.AddDigits(text, i);
        fractionDigits = static_cast<std::int64_t>(i - start);
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        const bool negativeExponent = TakeSign(text, i);
        if (i == n) return malformed(n);
        if (!IsDigit(text[i])) return malformed(i);
        for (; i < n; ++i) {
            if (!IsDigit(text[i])) return malformed(i);
            exponent = exponent >= kExponentCap ? kExponentCap : exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i < n) return malformed(i);

    Extended magnitude = ScaleByPowerOfTen(accumulator.Value(), exponent - fractionDigits);
    return {negative ? Negate(magnitude) : magnitude, 0};
}

}  // namespace calc
