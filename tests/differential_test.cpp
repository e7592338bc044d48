// The software arithmetic against the x87 unit itself.
//
// Where the host compiler's long double is the x87 80-bit format, a reference
// of each stage is written in long double arithmetic (to nearest, 64-bit
// precision, exceptions masked and detected through the status flags) and
// compared bit for bit with the software model on many seeded random inputs.
// The reference's powers of ten come from the C library's correctly rounded
// strtold, not from the program's table.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>

#include "test_values.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && LDBL_MANT_DIG == 64
// The mantissa test leaves out targets whose long double is a plain double or a 128-bit format,
// and the GNU test is there for the inline assembly and the noinline attribute used below.
#define SILA_HAVE_X87 1
#include <cfenv>
#else
// Defined as 0 and not left undefined, so the file still compiles and registers a test that
// reports itself as skipped.
#define SILA_HAVE_X87 0
#endif

namespace calc {
namespace {

#if SILA_HAVE_X87

using Ld = long double;

// The value takes ten bytes, low byte first: eight of significand, then two holding the sign in
// bit 15 and the exponent below it. The rest of sizeof(Ld) is padding and is ignored. For 1.0 the
// fields are exponent 16383 and a significand with only its top bit set.
Extended ToExtended(Ld x) {
    unsigned char bytes[sizeof(Ld)] = {};
    std::memcpy(bytes, &x, sizeof x);
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    return Extended::FromFields((signExponent & 0x8000) != 0, signExponent & 0x7FFF, significand);
}

// The inverse of ToExtended; the buffer starts zeroed so that the padding bytes have a defined
// value when they are copied.
Ld ToLd(Extended x) {
    unsigned char bytes[sizeof(Ld)] = {};
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signExponent = static_cast<std::uint16_t>((x.Sign() ? 0x8000 : 0) | x.Exponent());
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    Ld r;
    std::memcpy(&r, bytes, sizeof r);
    return r;
}

// Each step is one x87 instruction whose result is stored, so nothing is
// folded, fused or kept across a flag test.
__attribute__((noinline)) Ld Mul(Ld a, Ld b) {
    volatile Ld r = a * b;
    return r;
}
__attribute__((noinline)) Ld Div(Ld a, Ld b) {
    volatile Ld r = a / b;
    return r;
}
__attribute__((noinline)) Ld Add(Ld a, Ld b) {
    volatile Ld r = a + b;
    return r;
}
// Narrowing rounds a second time, to 53 bits, and is where a value beyond the double range raises
// the overflow flag.
__attribute__((noinline)) double Store(Ld a) {
    volatile double r = static_cast<double>(a);
    return r;
}

// The flags are sticky, so one test after several steps sees a fault in any of them, and they must
// be cleared before each comparison. Underflow and inexact are left out because they still give an
// ordinary result.
bool Faulted() { return std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO) != 0; }

// The expected side of each comparison. Its methods report a fault as an empty optional, and they
// rely on the caller having cleared the flags first.
struct Reference {
    Ld powers[5200];
    Reference() {
        for (int m = 0; m < 5200; ++m) powers[m] = std::strtold(("1e" + std::to_string(m)).c_str(), nullptr);
    }
    Ld P(unsigned m) const { return powers[m]; }

    // Scales x by 10^k in up to three rounded steps. For k = -1000, n splits into a = 8, b = 15
    // and c = 1, so x is divided by 1e8, 1e480 and 1e512. The order matters, since each step
    // rounds to 64 bits.
    std::optional<Ld> Scale(Ld x, std::int64_t k) const {
        if (k == 0) return x;
        // From here on the answer is infinity whatever x is, and no flag is raised. That makes
        // 1e5120 an infinity, while 1e5119 goes through the steps below and overflows.
        if (k >= 5120) return HUGE_VALL;
        if (k <= -5120) return 0.0L;
        const unsigned n = static_cast<unsigned>(k > 0 ? k : -k);
        const unsigned a = n % 32, b = (n / 32) % 16, c = n / 512;
        const auto step = k > 0 ? Mul : Div;
        x = step(x, P(a));
        if (b) x = step(x, P(32 * b));
        if (c) x = step(x, P(512 * c));
        if (Faulted()) return std::nullopt;
        return x;
    }

    // Only for well-formed texts.
    std::optional<Ld> Parse(const std::string& text) const {
        std::size_t i = 0;
        while (i < text.size() && text[i] == ' ') ++i;
        bool negative = false;
        if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
        Ld acc = 0;
        std::int64_t fraction = 0, exponent = 0;
        bool inFraction = false;
        for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
            if (text[i] == '.') {
                inFraction = true;
                continue;
            }
            // Two rounded operations for each digit, so once the digits no longer fit in 64 bits
            // the result depends on exactly this sequence. A run of nearly five thousand digits
            // can overflow here, before any scaling.
            acc = Add(Mul(acc, 10), text[i] - '0');
            if (Faulted()) return std::nullopt;
            if (inFraction) ++fraction;
        }
        if (i < text.size()) exponent = std::strtoll(text.c_str() + i + 1, nullptr, 10);
        // Digits after the point are taken back through the exponent: "12.5e3" accumulates 125
        // with one fraction digit and is scaled by 10^(3 - 1) to 12500.
        const auto scaled = Scale(acc, exponent - fraction);
        if (!scaled) return std::nullopt;
        // The sign is applied last, so "-0" gives a negative zero and a huge negative text gives
        // minus infinity.
        return negative ? -*scaled : *scaled;
    }

    // Two doubles cannot overflow the 80-bit range when multiplied, so the first check catches
    // infinity times zero and the second a product too large for a double.
    std::optional<double> Product(double m, double a) const {
        const Ld p = Mul(m, a);
        if (Faulted()) return std::nullopt;
        const double f = Store(p);
        if (Faulted()) return std::nullopt;
        return f;
    }

    // (k, s) of the reduction and the integer D = round(s * 10^17).
    std::pair<int, Ld> Reduce(Ld a) const {
        int k = 0;
        // Needs a finite value: infinity divided by any power stays infinite and the loop would
        // never end. For other values it stops once s is zero or in [1, 16).
        while (a != 0) {
            const std::int64_t e = ToExtended(a).Exponent() - 16383;
            // 19728 / 65536 is about log10(2), so q estimates the decimal exponent from the binary
            // one. For 1000, e = 9 gives q = 2 and leaves 10; then e = 3 gives 0 and the result is
            // k = 2, s = 10. The shift rounds down, so 0.5 gives q = -1 and becomes 5.
            const auto q = static_cast<int>((e * 19728) >> 16);
            if (q == 0) break;
            k += q;
            const std::optional<Ld> scaled = Scale(a, -q);
            if (!scaled) ADD_FAILURE() << "the reference faulted while reducing";
            // After a fault the zero ends the loop, so the failure is reported once and the test
            // goes on.
            a = scaled.value_or(0.0L);
        }
        return {k, a};
    }
};

// Built on first use and kept for the whole run, because filling 5200 entries for every test would
// be wasteful.
const Reference& Ref() {
    static const Reference* reference = new Reference;
    return *reference;
}

class X87 : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__i386__)
        // 32-bit x86 is tested under qemu's user-mode emulation here: the
        // reference is then qemu's model of the x87, not the processor's.
        RecordProperty("reference", "the x87 unit, or an emulator's model of it");
        static bool said = false;
        // SetUp runs before each test, but the notice is printed once per process.
        if (!std::exchange(said, true))
            std::printf("reference: the x87 unit as this machine runs it (under qemu, qemu's model of it)\n");
#endif
        // Exceptions masked, 64-bit precision, to nearest: faults show as flags.
        std::uint16_t cw;
        __asm__ volatile("fnstcw %0" : "=m"(cw));
        // The mask covers the precision and rounding fields; 0x0300 means 64-bit precision and
        // rounding to nearest. A mismatch is fatal, so the test body does not run against a
        // reference with other rules.
        ASSERT_EQ(cw & 0x0F00, 0x0300) << "the x87 unit is not in extended precision";
        Ref();  // builds its table, which raises flags of its own
        // Has to follow Ref(), or the flags raised while its table is built would be taken for
        // faults of the first case.
        std::feclearexcept(FE_ALL_EXCEPT);
        ResetFloatingPoint();
    }
};

// Texts around the places where rounding or range decide the outcome.
std::string RandomText(std::mt19937_64& random) {
    static const int exponents[] = {0,     1,     -1,    17,   -17,  27,    28,    308,   -308,
                                    309,   -309,  324,   -324, 4931, 4932,  4933,  -4931, -4932,
                                    -4951, -4950, -4952, 5119, 5120, -5119, -5120, 4900};
    std::string text;
    if (random() % 4 == 0) text += "-";
    // One text in eight has 19 to 78 digits, more than a 64-bit significand can hold in general,
    // so the rounding while digits accumulate is exercised.
    const int length = random() % 8 == 0 ? 19 + static_cast<int>(random() % 60) : 1 + static_cast<int>(random() % 20);
    // Ranges from -1 to length. Both ends leave the text without a point, and 0 puts the point
    // before the first digit.
    const int point = static_cast<int>(random() % (length + 2)) - 1;
    for (int i = 0; i < length; ++i) {
        if (i == point) text += '.';
        const char digit = static_cast<char>('0' + random() % 10);
        // One digit in five is forced to 0 or 9, which favours long carries and values close to a
        // rounding boundary.
        text += random() % 5 == 0 ? (random() % 2 ? '9' : '0') : digit;
    }
    if (random() % 4 != 0) {
        int exponent = exponents[random() % std::size(exponents)];
        // Half of the listed exponents move by up to 20 either way, to make up for the digits
        // before or after the point shifting the real magnitude.
        if (random() % 2) exponent += static_cast<int>(random() % 41) - 20;
        text += "e" + std::to_string(exponent);
    }
    return text;
}

// The software side of a comparison: its value, or nothing when it overflowed.
template <typename Step>
std::optional<Extended> Software(Step step) {
    // Only an overflow counts as an outcome; another exception, such as a rejected text, escapes
    // and fails the test.
    try {
        return step();
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

// The x87 unit's outcome as the software's type: its value, or nothing when it overflowed.
std::optional<Extended> AsExtended(const std::optional<Ld>& x) {
    return x ? std::optional<Extended>(ToExtended(*x)) : std::nullopt;
}

// The same outcome on both sides: an overflow on both, or the same bits.
template <typename Value>
::testing::AssertionResult SameOutcome(const std::optional<Value>& software, const std::optional<Value>& x87) {
    if (software.has_value() != x87.has_value()) {
        return ::testing::AssertionFailure()
               << (software ? "only the x87 unit overflowed" : "only the software overflowed");
    }
    if (!software) return ::testing::AssertionSuccess();
    bool same;
    if constexpr (std::is_same_v<Value, Extended>) {
        same = *software == *x87;
        if (!same) return ::testing::AssertionFailure() << *software << " against the x87 unit's " << *x87;
    } else {
        // Compared as bytes because == would accept a zero of the wrong sign.
        same = std::memcmp(&*software, &*x87, sizeof(Value)) == 0;
        if (!same) return ::testing::AssertionFailure() << *software << " against the x87 unit's " << *x87;
    }
    return ::testing::AssertionSuccess();
}

// Texts of a very long run of digits, with or without a point.
std::string LongDigitRun(std::mt19937_64& random) {
    std::string text(1 + random() % 5000, '0');
    for (char& c : text) c = static_cast<char>('0' + random() % 10);
    if (random() % 2) text.insert(random() % text.size(), ".");
    return text;
}

TEST_F(X87, ParseDecimalMatches) {
    struct Generator {
        std::string (*make)(std::mt19937_64&);
        int count;
    };
    for (const Generator& generator : {Generator{RandomText, 40000}, Generator{LongDigitRun, 300}}) {
        // Seeded anew with a fixed value for each generator, so a failing text comes up again at
        // the same step of the next run.
        std::mt19937_64 random(1);
        for (int i = 0; i < generator.count; ++i) {
            const std::string text = generator.make(random);
            // Cleared for each text; otherwise one overflow would make every later text look like
            // a fault to the reference.
            std::feclearexcept(FE_ALL_EXCEPT);
            const std::optional<Extended> expected = AsExtended(Ref().Parse(text));
            ASSERT_TRUE(SameOutcome(Software([&] { return ParseDecimal(text).value; }), expected))
                << text.substr(0, 80) << " (" << text.size() << " characters)";
        }
    }
}

Extended RandomExtended(std::mt19937_64& random) {
    // One value in sixteen gets exponent 0, for zero and subnormals. The others run from 1 to
    // 0x7FFE, which leaves out the exponent of infinities and NaNs.
    const std::uint16_t exponent = random() % 16 == 0 ? 0 : static_cast<std::uint16_t>(1 + random() % 0x7FFE);
    std::uint64_t significand = random();
    // The 80-bit format stores the leading bit explicitly, so a normal number must have it set.
    // With exponent 0 the random shift reaches very small values as well.
    if (exponent != 0)
        significand |= Extended::IntegerBit;
    else
        significand >>= random() % 64;
    return Extended::FromFields(random() % 2 == 0, exponent, significand);
}

TEST_F(X87, ScaleByPowerOfTenMatches) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 100000; ++i) {
        const Extended x = RandomExtended(random);
        // Covers -5120 to 5120 inclusive, so both limits where the reference answers without
        // calculating are reached.
        const std::int64_t k = static_cast<std::int64_t>(random() % 10241) - 5120;
        std::feclearexcept(FE_ALL_EXCEPT);
        const std::optional<Extended> expected = AsExtended(Ref().Scale(ToLd(x), k));
        ASSERT_TRUE(SameOutcome(Software([&] { return ScaleByPowerOfTen(x, k); }), expected)) << x << " k=" << k;
    }
}

double RandomDouble(std::mt19937_64& random) {
    std::uint64_t bits = random();
    if (random() % 8 == 0) bits &= 0x800FFFFFFFFFFFFFu;  // subnormal
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // NaN is replaced because it has no place in the comparisons; infinity can still come out, and
    // callers have to allow for it.
    return std::isnan(d) ? 1.0 : d;
}

TEST_F(X87, RoundingToDoubleMatches) {
    std::mt19937_64 random(4);
    for (int i = 0; i < 200000; ++i) {
        Extended x = RandomExtended(random);
        if (random() % 2) {  // near the binary64 range ends
            // Picks the largest double exponent, or one from the smallest normal down past the
            // last subnormal, and the next line moves it by at most one. Overflow, gradual
            // underflow and rounding to zero therefore all occur often.
            const int base = random() % 2 ? 16383 + 1023 : 16383 - 1022 - static_cast<int>(random() % 60);
            x = Extended::FromFields(x.Sign(), static_cast<std::uint16_t>(base + static_cast<int>(random() % 3) - 1),
                                     x.Significand() | Extended::IntegerBit);
        }
        std::feclearexcept(FE_ALL_EXCEPT);
        const double stored = Store(ToLd(x));
        const std::optional<double> expected =
            std::fetestexcept(FE_OVERFLOW) != 0 ? std::nullopt : std::optional<double>(stored);
        // Stays empty when RoundToDouble throws, which is the form SameOutcome expects for an
        // overflow.
        std::optional<double> got;
        try {
            got = RoundToDouble(x);
        } catch (const EOverflow&) {
        }
        ASSERT_TRUE(SameOutcome(got, expected)) << x;
    }
}

TEST_F(X87, ProductMatches) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 200000; ++i) {
        double m = RandomDouble(random), a = RandomDouble(random);
        // Every fifth pair gets an exponent that brings the product close to 2^1024, on either
        // side of the overflow limit.
        if (i % 5 == 0)
            a = std::ldexp(1.0 + static_cast<double>(random() % 1000) / 1000,
                           1024 - std::ilogb(m) - 2 + static_cast<int>(random() % 3));
        // The two periods meet whenever i is a multiple of 97 x 89 = 8633, starting with 0, which
        // gives infinity times zero.
        if (i % 97 == 0) m = HUGE_VAL;
        if (i % 89 == 0) a = 0.0;
        std::feclearexcept(FE_ALL_EXCEPT);
        const std::optional<double> expected = Ref().Product(m, a);
        std::optional<double> got;
        // Catches EMathError and not just EOverflow, since infinity times zero is reported as an
        // invalid operation.
        try {
            got = RoundToDouble(Multiply(FromDouble(m), FromDouble(a)));
        } catch (const EMathError&) {
        }
        ASSERT_TRUE(SameOutcome(got, expected)) << m << " * " << a;
    }
}

TEST_F(X87, FormattingStagesMatch) {
    std::mt19937_64 random(6);
    for (int i = 0; i < 100000; ++i) {
        const double d = std::fabs(RandomDouble(random));
        // Reduce would not terminate for infinity.
        if (std::isinf(d)) continue;
        std::feclearexcept(FE_ALL_EXCEPT);
        const auto [k, s] = Ref().Reduce(d);
        const Reduced reduced = ReduceToSignificand(FromDouble(d));
        ASSERT_EQ(reduced.k, k) << d;
        ASSERT_EQ(reduced.s, ToExtended(s)) << d;
        const Ld p = Mul(s, 1e17L);
        const auto expected = static_cast<unsigned long long>(std::nearbyintl(p));
        const DigitString digits = MakeDigitString(reduced);
        char text[24];
        // s is below 16, so s x 10^17 has at most 19 digits and is padded to that width. For 1000,
        // s = 10 gives a 1 and eighteen zeros; for 5 the text starts with a 0.
        std::snprintf(text, sizeof text, "%019llu", expected);
        ASSERT_EQ(std::string(digits.digits.data(), 19), text) << d;
    }
}

#else

// Keeps the suite visible as skipped on other hosts, where it would otherwise vanish from the
// results.
TEST(X87, Unavailable) { GTEST_SKIP() << "no x87 80-bit long double on this host: differential test skipped"; }

#endif

}  // namespace
}  // namespace calc
