#include "calc/format.h"

#include <algorithm>

#include "calc/digits.h"
#include "calc/fpenv.h"
#include "calc/power_table.h"
#include "calc/scale.h"

namespace calc {

namespace {

// The longest text is 255 characters: the widest fixed form is a minus sign,
// 37 integer digits (below 2^120 < 10^37), the point and 216 decimals.
constexpr int kMaxWidth = 255;
constexpr int kMaxDecimals = kMaxWidth - 1 - 37 - 1;
static_assert(kMaxDecimals == 216);
// The largest decimal exponent k of a reduced value that the fixed form takes:
// k > 35 exactly when the value is 2^120 or more.
constexpr int kMaxFixedExponent = 35;
constexpr std::uint64_t kTenTo18 = 1000000000000000000u;
// The exponent form: a sign (or blank), the digits with a point after the
// first, "E", the exponent's sign and its four digits; so `width` leaves room
// for width - 8 digits, at least 2 and at most the 18 that are exact.
constexpr int kExponentFormExtras = 8;
constexpr int kExponentFormMinDigits = 2, kExponentFormMaxDigits = 18;

// The digits of V as characters: place[0] is the lead digit (at 10^(k+1)),
// place[18] the last (at 10^(k-17)); places outside hold "0". A carry never
// runs past the lead digit: it is "0" or "1", and after a "1" the next
// digit is at most "6" since D < 1.6 * 10^18.
class Digits {
public:
    static constexpr std::int64_t kCount = 19;

    explicit Digits(const Reduced& reduced) : string_(MakeDigitString(reduced)) {}

    // The index of the place holding 10^p (may lie outside 0..18).
    std::int64_t IndexOf(std::int64_t p) const { return string_.k + 1 - p; }
    char At(std::int64_t p) const {
        const std::int64_t index = IndexOf(p);
        return index >= 0 && index < kCount ? string_.digits[static_cast<std::size_t>(index)] : '0';
    }
    // Rounds half up at 10^p by looking at the digit at 10^(p-1) alone.
    void RoundAt(std::int64_t p) {
        if (At(p - 1) < '5') return;
        for (std::int64_t index = IndexOf(p); index >= 0; --index) {
            char& digit = string_.digits[static_cast<std::size_t>(index)];
            if (digit != '9') {
                ++digit;
                return;
            }
            digit = '0';
        }
    }
    // The power of ten of the first non-zero digit, or false when V = 0.
    bool Leading(std::int64_t& p) const {
        for (std::int64_t index = 0; index < kCount; ++index) {
            if (string_.digits[static_cast<std::size_t>(index)] != '0') {
                p = string_.k + 1 - index;
                return true;
            }
        }
        return false;
    }
    // Appends the digits at 10^from down to 10^to (from >= to).
    void Write(ShortText& out, std::int64_t from, std::int64_t to) const {
        std::int64_t first = IndexOf(from);
        const std::int64_t last = IndexOf(to);
        if (first < 0) {
            out.Append(static_cast<std::size_t>(std::min<std::int64_t>(-first, last - first + 1)), '0');
            first = 0;
        }
        if (first <= last && first < kCount) {
            const std::int64_t end = std::min<std::int64_t>(last, kCount - 1);
            out.Append(std::string_view(string_.digits.data() + first, static_cast<std::size_t>(end - first + 1)));
            first = end + 1;
        }
        if (first <= last) out.Append(static_cast<std::size_t>(last - first + 1), '0');
    }

private:
    DigitString string_;
};

void WriteExponentForm(ShortText& out, bool negative, const Reduced& reduced, int width) {
    const int n = std::clamp(width - kExponentFormExtras, kExponentFormMinDigits, kExponentFormMaxDigits);
    Digits digits(reduced);
    std::int64_t first = 0;
    if (digits.Leading(first)) {
        digits.RoundAt(first - n + 1);
        digits.Leading(first);  // a carry may have made a new leading digit
    }
    const std::int64_t e = first;
    if (width - (n + kExponentFormExtras) > 0)
        out.Append(static_cast<std::size_t>(width - (n + kExponentFormExtras)), ' ');
    out.Push(negative ? '-' : ' ');
    out.Push(digits.At(first));
    out.Push('.');
    digits.Write(out, first - 1, first - n + 1);
    out.Push('E');
    out.Push(e >= 0 ? '+' : '-');
    const std::int64_t magnitude = e >= 0 ? e : -e;
    out.Push(static_cast<char>('0' + magnitude / 1000 % 10));
    out.Push(static_cast<char>('0' + magnitude / 100 % 10));
    out.Push(static_cast<char>('0' + magnitude / 10 % 10));
    out.Push(static_cast<char>('0' + magnitude % 10));
}

void WriteFixedForm(ShortText& out, bool negative, const Reduced& reduced, int width, int decimals) {
    Digits digits(reduced);
    digits.RoundAt(-decimals);
    // Highest non-zero place at or above 10^0; the integer part is "0" when none.
    std::int64_t top = 0;
    for (std::int64_t p = reduced.k + 1; p > 0; --p) {
        if (digits.At(p) != '0') {
            top = p;
            break;
        }
    }
    const std::int64_t length = (negative ? 1 : 0) + (top + 1) + (decimals > 0 ? decimals + 1 : 0);
    if (length < width) out.Append(static_cast<std::size_t>(width - length), ' ');
    if (negative) out.Push('-');
    digits.Write(out, top, 0);
    if (decimals > 0) {
        out.Push('.');
        digits.Write(out, -1, -decimals);
    }
}

}  // namespace

Reduced ReduceToSignificand(Extended a) {
    Reduced r{0, a};
    while (!r.s.IsZero()) {
        const std::int64_t e = static_cast<std::int64_t>(r.s.Exponent()) - Extended::Bias;
        const std::int32_t q = EstimateLog10Pow2(e);
        if (q == 0) break;
        r.k += q;
        r.s = ScaleByPowerOfTen(r.s, -q);
    }
    return r;
}

DigitString MakeDigitString(const Reduced& reduced) {
    const Extended p = Multiply(reduced.s, PowerSmall(17).Value());
    std::uint64_t d = RoundToInteger(p);
    DigitString ds;
    ds.k = reduced.k;
    ds.digits[0] = '0';
    if (d >= kTenTo18) {
        ds.digits[0] = '1';
        d -= kTenTo18;
    }
    EighteenDigits(d, ds.digits.data() + 1);
    return ds;
}

namespace {
// The formatter's own arithmetic runs with every exception masked, whatever
// control word is in force, and puts that word back: it raises nothing.
class MaskedExceptions {
public:
    MaskedExceptions() : saved_(ControlWord()) { SetControlWord(static_cast<std::uint16_t>(saved_ | fpflag::All)); }
    ~MaskedExceptions() { SetControlWord(saved_); }
    MaskedExceptions(const MaskedExceptions&) = delete;
    MaskedExceptions& operator=(const MaskedExceptions&) = delete;

private:
    std::uint16_t saved_;
};
}  // namespace

ShortText FormatFixed(Extended value, int width, int decimals) {
    const MaskedExceptions masked;
    width = std::clamp(width, 0, kMaxWidth);
    ShortText out;
    if (!value.IsFinite()) {
        const std::string_view text = value.IsInfinity() ? (value.Sign() ? "-Inf" : "+Inf") : "Nan";
        if (width > static_cast<int>(text.size())) out.Append(static_cast<std::size_t>(width) - text.size(), ' ');
        out.Append(text);
        return out;
    }
    const bool negative = value.Sign();
    const Extended a = Abs(value);
    if (decimals < 0) {
        WriteExponentForm(out, negative, ReduceToSignificand(a), width);
        return out;
    }
    decimals = std::min(decimals, kMaxDecimals);
    Reduced reduced{0, a};
    if (Compare(a, PowerSmall(1).Value()) != std::partial_ordering::less) {
        reduced = ReduceToSignificand(a);
        if (reduced.k > kMaxFixedExponent) {
            WriteExponentForm(out, negative, reduced, width);
            return out;
        }
    }
    WriteFixedForm(out, negative, reduced, width, decimals);
    return out;
}

std::string_view CutToLength(std::string_view text, int limit) {
    return text.substr(0, static_cast<std::size_t>(std::max(limit, 0)));
}

}  // namespace calc
