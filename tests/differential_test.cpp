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
#include <compare>
#include <optional>
#include <ostream>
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

struct Reference {
    Ld powers[5200];
    Reference() {
        for (int m = 0; m < 5200; ++m) powers[m] = std::strtold(("1e" + std::to_string(m)).c_str(), nullptr);
    }
    Ld P(unsigned m) const { return powers[m]; }

    // The same steps whatever the operand and the flags raise.
    Ld ScaleAnyway(Ld x, std::int64_t k) const {
        if (k == 0) return x;
        if (k >= 5120) return HUGE_VALL;
        if (k <= -5120) return 0.0L;
        const unsigned n = static_cast<unsigned>(k > 0 ? k : -k);
        const unsigned a = n % 32, b = (n / 32) % 16, c = n / 512;
        const auto step = k > 0 ? Mul : Div;
        x = step(x, P(a));
        if (b) x = step(x, P(32 * b));
        if (c) x = step(x, P(512 * c));
        return x;
    }

    // The steps of ScaleByPowerOfTen, or nothing where one of them faulted.
    std::optional<Ld> Scale(Ld x, std::int64_t k) const {
        const Ld r = ScaleAnyway(x, k);
        if (k != 0 && k < 5120 && k > -5120 && Faulted()) return std::nullopt;
        return r;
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
        std::snprintf(text, sizeof text, "%019llu", expected);
        ASSERT_EQ(std::string(digits.digits.data(), 19), text) << d;
    }
}

// ---- Every class of encoding -------------------------------------------------
//
// Raw encodings of every class the unit tells apart, each operation of the
// model against the unit's own instruction on them: the result's bits and
// the status flags with every exception masked, and, under other control
// words, the error the model raises for the flags the unit raised.

enum class Class {
    Zero, Denormal, PseudoDenormal, Normal, Unnormal, PseudoZero, Infinity, PseudoInfinity, PseudoNaN,
    QuietNaN, SignalingNaN
};
constexpr Class kClasses[] = {Class::Zero,       Class::Denormal,       Class::PseudoDenormal, Class::Normal,
                              Class::Unnormal,   Class::PseudoZero,     Class::Infinity,       Class::PseudoInfinity,
                              Class::PseudoNaN,  Class::QuietNaN,       Class::SignalingNaN};
const char* Name(Class c) {
    static const char* const names[] = {"zero",     "denormal",        "pseudo-denormal", "normal",
                                        "unnormal", "pseudo-zero",     "infinity",        "pseudo-infinity",
                                        "pseudo-NaN", "quiet NaN",     "signalling NaN"};
    return names[static_cast<int>(c)];
}

// A random encoding of the class; normals' exponents often near the ends of
// the range and near 1, where results overflow, underflow or stay exact.
Extended OfClass(Class c, std::mt19937_64& random) {
    constexpr std::uint64_t J = Extended::IntegerBit, Q = Extended::QuietBit;
    const bool negative = random() % 2 != 0;
    std::uint64_t bits = random();
    if (random() % 4 == 0) bits &= ~((std::uint64_t{1} << (random() % 64)) - 1);  // short significands
    const auto exponent = [&random]() -> std::uint16_t {
        switch (random() % 4) {
        case 0: return static_cast<std::uint16_t>(1 + random() % 80);
        case 1: return static_cast<std::uint16_t>(0x7FFE - random() % 80);
        case 2: return static_cast<std::uint16_t>(16383 - 70 + random() % 140);
        default: return static_cast<std::uint16_t>(1 + random() % 0x7FFE);
        }
    };
    switch (c) {
    case Class::Zero: return Extended::FromFields(negative, 0, 0);
    case Class::Denormal: return Extended::FromFields(negative, 0, ((bits & ~J) >> (random() % 63)) | 1);
    case Class::PseudoDenormal: return Extended::FromFields(negative, 0, bits | J);
    case Class::Normal: return Extended::FromFields(negative, exponent(), bits | J);
    case Class::Unnormal: return Extended::FromFields(negative, exponent(), ((bits & ~J) >> (random() % 63)) | 1);
    case Class::PseudoZero: return Extended::FromFields(negative, exponent(), 0);
    case Class::Infinity: return Extended::FromFields(negative, 0x7FFF, J);
    case Class::PseudoInfinity: return Extended::FromFields(negative, 0x7FFF, 0);
    case Class::PseudoNaN: return Extended::FromFields(negative, 0x7FFF, (bits & ~J) | 1);
    case Class::QuietNaN: return Extended::FromFields(negative, 0x7FFF, bits | J | Q);
    case Class::SignalingNaN: return Extended::FromFields(negative, 0x7FFF, ((bits & ~Q) | J) | 1);
    }
    return {};
}

// The unit's status flags in the model's bits (fpenv.h).
std::uint16_t UnitFlags() {
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=m"(status));
    return status & fpflag::All;
}
void ClearUnitFlags() { __asm__ volatile("fnclex"); }

// What one operation gave: its result's bits (as text) and its flags.
struct Outcome {
    std::string result;
    std::uint16_t flags = 0;
    bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Outcome& o) { return out << o.result << " flags " << o.flags; }

std::string Bits(Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", (x.Sign() ? 0x8000 : 0) | x.Exponent(),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}
std::string Bits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    char text[24];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
    return text;
}
std::string Bits(std::uint64_t n) { return std::to_string(n); }
std::string Bits(std::partial_ordering order) {
    return order == std::partial_ordering::less      ? "less"
           : order == std::partial_ordering::greater ? "greater"
           : order == std::partial_ordering::equivalent ? "equal"
                                                     : "unordered";
}

// The model's outcome with every exception masked.
template <typename Step>
Outcome Model(Step step) {
    ResetFloatingPoint();
    SetControlWord(0x133F);
    Outcome o{Bits(step()), StatusFlags()};
    ResetFloatingPoint();
    return o;
}

// The unit's outcome (its exceptions are masked throughout the test).
template <typename Step>
Outcome Unit(Step step) {
    ClearUnitFlags();
    std::feclearexcept(FE_ALL_EXCEPT);
    const auto value = step();
    Outcome o{Bits(value), UnitFlags()};
    ClearUnitFlags();
    return o;
}

// Under control words that unmask exceptions, the model raises the error of
// the highest-priority unmasked exception among the unit's flags (the one
// the unit would fault on), and nothing when none of them is unmasked.
template <typename Step>
::testing::AssertionResult FaultsAsTheUnit(Step step, std::uint16_t unitFlags) {
    for (const std::uint16_t masks : {std::uint16_t{0x1332}, std::uint16_t{0x1320}, std::uint16_t{0x1300},
                                      std::uint16_t{0x133D}, std::uint16_t{0x131F}}) {
        std::uint32_t expected = 0;
        const std::uint16_t unmasked = unitFlags & ~masks & fpflag::All;
        const std::pair<std::uint16_t, std::uint32_t> order[] = {
            {fpflag::Invalid, status::FloatInvalidOperation}, {fpflag::Denormal, status::FloatDenormalOperand},
            {fpflag::ZeroDivide, status::FloatDivideByZero},  {fpflag::Overflow, status::FloatOverflow},
            {fpflag::Underflow, status::FloatUnderflow},      {fpflag::Inexact, status::FloatInexactResult}};
        for (const auto& [flag, code] : order) {
            if (unmasked & flag) {
                expected = code;
                break;
            }
        }
        ResetFloatingPoint();
        SetControlWord(masks);
        std::uint32_t raised = 0;
        try {
            step();
        } catch (const EExternal& e) {
            raised = e.Record().code;
        }
        ResetFloatingPoint();
        if (raised != expected) {
            return ::testing::AssertionFailure() << "under control word " << std::hex << masks << " the model raised "
                                                 << raised << " where the unit faults with " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

__attribute__((noinline)) Ld RoundInt(Ld a) {
    volatile Ld r = __builtin_rintl(a);
    return r;
}
std::partial_ordering UnitCompare(Ld a, Ld b) {
    if (__builtin_isunordered(a, b)) return std::partial_ordering::unordered;
    if (__builtin_isless(a, b)) return std::partial_ordering::less;
    if (__builtin_isgreater(a, b)) return std::partial_ordering::greater;
    return std::partial_ordering::equivalent;
}

// The unit's integer, as the model gives it: the rounded value when it is a
// non-negative integer below 2^64, or invalid and 2^63 (its integer
// indefinite) when the unsigned integer cannot hold it.
Outcome UnitRoundToInteger(Ld x) {
    Outcome o = Unit([&] { return ToExtended(RoundInt(x)); });
    const Ld r = RoundInt(x);
    ClearUnitFlags();
    if (r != r || r < 0 || r >= 18446744073709551616.0L || __builtin_isinf(r)) {
        o.result = Bits(std::uint64_t{1} << 63);
        o.flags |= fpflag::Invalid;
    } else {
        o.result = Bits(static_cast<std::uint64_t>(r));
    }
    return o;
}

// The classes are held to the processor's own unit: the 32-bit build runs
// under qemu here, whose model of the unit leaves out the denormal flag.
class X87Encodings : public X87 {
protected:
    void SetUp() override {
#if !defined(__x86_64__)
        GTEST_SKIP() << "the encodings are compared with the x86-64 processor's own unit only";
#endif
        X87::SetUp();
    }
};

TEST_F(X87Encodings, BinaryOperationsAgreeOnEveryPairOfClasses) {
    std::mt19937_64 random(7);
    for (Class ca : kClasses) {
        for (Class cb : kClasses) {
            for (int i = 0; i < 300; ++i) {
                const Extended a = OfClass(ca, random), b = OfClass(cb, random);
                const Ld la = ToLd(a), lb = ToLd(b);
                const auto where = [&] { return std::string(Name(ca)) + " " + Bits(a) + ", " + Name(cb) + " " + Bits(b); };
                const Outcome mul = Unit([&] { return ToExtended(Mul(la, lb)); });
                ASSERT_EQ(Model([&] { return Multiply(a, b); }), mul) << "multiply " << where();
                ASSERT_TRUE(FaultsAsTheUnit([&] { Multiply(a, b); }, mul.flags)) << "multiply " << where();
                const Outcome div = Unit([&] { return ToExtended(Div(la, lb)); });
                ASSERT_EQ(Model([&] { return Divide(a, b); }), div) << "divide " << where();
                ASSERT_TRUE(FaultsAsTheUnit([&] { Divide(a, b); }, div.flags)) << "divide " << where();
                const Outcome order = Unit([&] { return UnitCompare(la, lb); });
                ASSERT_EQ(Model([&] { return Compare(a, b); }), order) << "compare " << where();
                ASSERT_TRUE(FaultsAsTheUnit([&] { Compare(a, b); }, order.flags)) << "compare " << where();
            }
        }
    }
}

TEST_F(X87Encodings, OperationsOfOneOperandAgreeOnEveryClass) {
    std::mt19937_64 random(8);
    for (Class c : kClasses) {
        for (int i = 0; i < 4000; ++i) {
            const Extended x = OfClass(c, random);
            const Ld lx = ToLd(x);
            const auto where = [&] { return std::string(Name(c)) + " " + Bits(x); };
            const unsigned digit = static_cast<unsigned>(random() % 10);
            const Outcome add = Unit([&] { return ToExtended(Add(lx, static_cast<Ld>(digit))); });
            ASSERT_EQ(Model([&] { return AddDigit(x, digit); }), add) << where() << " + " << digit;
            ASSERT_TRUE(FaultsAsTheUnit([&] { AddDigit(x, digit); }, add.flags)) << where() << " + " << digit;
            const Outcome store = Unit([&] { return Store(lx); });
            ASSERT_EQ(Model([&] { return RoundToDouble(x); }), store) << "to double " << where();
            ASSERT_TRUE(FaultsAsTheUnit([&] { RoundToDouble(x); }, store.flags)) << "to double " << where();
            // Values to round near the integers the unsigned result holds.
            Extended y = x;
            if (c == Class::Normal && random() % 2)
                y = Extended::FromFields(x.Sign(), static_cast<std::uint16_t>(16383 - 2 + random() % 68),
                                         x.Significand());
            const Outcome integer = UnitRoundToInteger(ToLd(y));
            ASSERT_EQ(Model([&] { return RoundToInteger(y); }), integer) << "to integer " << Bits(y);
            ASSERT_TRUE(FaultsAsTheUnit([&] { RoundToInteger(y); }, integer.flags)) << "to integer " << Bits(y);
            const std::int64_t k = static_cast<std::int64_t>(random() % 10241) - 5120;
            std::feclearexcept(FE_ALL_EXCEPT);
            ClearUnitFlags();
            const Ld scaled = Ref().ScaleAnyway(lx, k);
            const Outcome scale{Bits(ToExtended(scaled)), UnitFlags()};
            ClearUnitFlags();
            ASSERT_EQ(Model([&] { return ScaleByPowerOfTen(x, k); }), scale) << where() << " k=" << k;
        }
    }
}

// The formatter reads every class as the unit does: a NaN or an unsupported
// encoding is "Nan", a pseudo-denormal the denormal of its value; and its 18
// digits are those of the unit's packed-decimal store (FBSTP) of the same
// rounded value, where that holds them (below 10^18).
TEST_F(X87Encodings, TheFormatterReadsEveryClassAsTheUnitDoes) {
    std::mt19937_64 random(9);
    for (Class c : kClasses) {
        for (int i = 0; i < 500; ++i) {
            const Extended x = OfClass(c, random);
            const std::string text(FormatFixed(x, 9, 6).view());
            ResetFloatingPoint();
            switch (c) {
            case Class::Unnormal:
            case Class::PseudoZero:
            case Class::PseudoInfinity:
            case Class::PseudoNaN:
            case Class::QuietNaN:
            case Class::SignalingNaN: ASSERT_EQ(text, "      Nan") << Name(c) << " " << Bits(x); break;
            case Class::PseudoDenormal:
                ASSERT_EQ(text, FormatFixed(Extended::FromFields(x.Sign(), 1, x.Significand()), 9, 6).view())
                    << Bits(x);
                break;
            default: break;
            }
        }
    }
    for (int i = 0; i < 20000; ++i) {
        const Extended x = OfClass(Class::Normal, random);
        const Reduced reduced = ReduceToSignificand(Abs(x));
        const DigitString digits = MakeDigitString(reduced);
        ResetFloatingPoint();
        if (digits.digits[0] != '0') continue;  // 10^18 or more: beyond the packed decimal
        const Ld p = Mul(ToLd(reduced.s), 1e17L);
        unsigned char bcd[10];
        __asm__ volatile("fbstp %0" : "=m"(bcd) : "t"(p) : "st");
        char text[19] = {};
        for (int d = 0; d < 18; ++d) {
            const unsigned byte = bcd[8 - d / 2];
            text[d] = static_cast<char>('0' + (d % 2 == 0 ? byte >> 4 : byte & 0xF));
        }
        ASSERT_EQ(std::string(digits.digits.data() + 1, 18), text) << Bits(x);
    }
    ClearUnitFlags();
}

#else

// Keeps the suite visible as skipped on other hosts, where it would otherwise vanish from the
// results.
TEST(X87, Unavailable) { GTEST_SKIP() << "no x87 80-bit long double on this host: differential test skipped"; }

#endif

}  // namespace
}  // namespace calc
