#include "calc/parse.h"

#include <limits>

#include "calc/scale.h"

namespace calc {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits form one whole number: each digit multiplies by ten and adds, with
// the two steps rounded separately. While the number stays below 2^64 every
// step is exact, so it is kept as an integer until then.
class Accumulator {
public:
    void Add(unsigned digit) {
        if (!extended_) {
            if (integer_ <= kExactLimit) {
                integer_ = integer_ * 10 + digit;
                return;
            }
            extended_ = true;
            value_ = Extended::FromUint64(integer_);
        }
        value_ = AddDigit(Multiply(value_, kTen), digit);
    }
    Extended Value() const { return extended_ ? value_ : Extended::FromUint64(integer_); }

private:
    static constexpr std::uint64_t kExactLimit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
    static inline const Extended kTen = Extended::FromUint64(10);
    std::uint64_t integer_ = 0;
    Extended value_;
    bool extended_ = false;
};

std::int32_t Position(std::size_t index) {  // 1-based, saturated
    constexpr auto limit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(index + 1 > limit ? limit : index + 1);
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
    bool negative = false;
    if (i < n && text[i] == '-') {
        negative = true;
        ++i;
    } else if (i < n && text[i] == '+') {
        ++i;
    }
    if (i == n) return malformed(n);

    std::int64_t fractionDigits = 0;
    std::int64_t exponent = 0;
    for (; i < n && IsDigit(text[i]); ++i) accumulator.Add(static_cast<unsigned>(text[i] - '0'));
    if (i < n && text[i] == '.') {
        for (++i; i < n && IsDigit(text[i]); ++i) {
            accumulator.Add(static_cast<unsigned>(text[i] - '0'));
            ++fractionDigits;
        }
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && text[i] == '-') {
            negativeExponent = true;
            ++i;
        } else if (i < n && text[i] == '+') {
            ++i;
        }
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
