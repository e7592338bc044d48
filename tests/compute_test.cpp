/*
 * Checks ComputeForce from its two input texts to the string shown or the error thrown. Tables of
 * cases drive parameterised tests for ordinary results, overflows and rejected texts, and single
 * tests cover double rounding, infinity times zero and very long input. The overflow and
 * invalid-operation tests also look at the floating-point state left behind and compute once more,
 * since an error must not disturb the next calculation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "test_values.h"

namespace calc {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The expected text is compared with its padding: ordinary results fill nine characters, so 0.1 x
// 0.2 is " 0.020000" with a leading space.
struct ForceCase {
    std::string mass;
    std::string acceleration;
    std::string shown;
};

// GoogleTest finds this overload by the argument's namespace and uses it to describe the case;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const ForceCase& c, std::ostream* os) { *os << '"' << c.mass << "\" x \"" << c.acceleration << '"'; }

class ComputeForceShows : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ComputeForceShows, ResultText) {
    const ForceCase& c = GetParam();
    EXPECT_EQ(ComputeForce(c.mass, c.acceleration), c.shown) << c.mass << " x " << c.acceleration;
}

// Most rows show a result rounded to six decimals and then cut to nine characters:
// 99999999.9999994 becomes 99999999.999999 and then "99999999.", with the point kept as the ninth
// character. A negative zero keeps its sign, and results too small to show become zero without an
// error. An exponent of 5120 reads as infinity and not as an overflow, which is how the Inf rows
// get their operands.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, ComputeForceShows,
    ::testing::Values(ForceCase{"12.5", "2", "25.000000"}, ForceCase{"15", "9.8", "147.00000"},
                      ForceCase{"0.1", "0.2", " 0.020000"}, ForceCase{"0.1", "3", " 0.300000"},
                      ForceCase{"-2.5", "5", "-12.50000"}, ForceCase{"-3", "-4", "12.000000"},
                      ForceCase{"1234.5", "1000", "1234500.0"}, ForceCase{"12345.678", "1000", "12345678."},
                      ForceCase{"123456.789", "1000", "123456789"}, ForceCase{"-1234567", "1", "-1234567."},
                      ForceCase{"-12345678", "1", "-12345678"}, ForceCase{"99999999.9999994", "1", "99999999."},
                      ForceCase{"999999999.9999994", "1", "999999999"},
                      ForceCase{"-99999999.9999994", "1", "-99999999"}, ForceCase{"0.0000005", "1", " 0.000001"},
                      ForceCase{"0.0000015", "1", " 0.000002"}, ForceCase{"-0", "5", "-0.000000"},
                      ForceCase{"-1", "0", "-0.000000"}, ForceCase{"0", "-5", "-0.000000"},
                      ForceCase{"-0.0000001", "1", "-0.000000"}, ForceCase{"1e-200", "1e-200", " 0.000000"},
                      ForceCase{"2e-4951", "1", " 0.000000"}, ForceCase{"1e-310", "1", " 0.000000"},
                      ForceCase{"1e5120", "2", "     +Inf"}, ForceCase{"-1e6000", "3", "     -Inf"},
                      ForceCase{"1e5120", "-1e5120", "     -Inf"}, ForceCase{" 7", "+2", "14.000000"},
                      // The largest finite double, shown whole in its exponent form.
                      ForceCase{"1.7976931348623158e308", "1", " 1.8E+0308"},
                      ForceCase{"1.3407807929942596e154", "1.3407807929942596e154", " 1.8E+0308"},
                      // The cut drops decimals without rounding again.
                      ForceCase{"14.7999999", "10", "147.99999"}, ForceCase{"147.9999996", "1", "148.00000"},
                      // Two roundings of the product, both shown alike.
                      ForceCase{"0.003", "2.281", " 0.006843"}));

// Results whose integer part does not fit in nine characters are shown whole.
INSTANTIATE_TEST_SUITE_P(TooWideForNine, ComputeForceShows,
                         ::testing::Values(ForceCase{"1000000000", "1", "1000000000.000000"},
                                           ForceCase{"-100000000", "1", "-100000000.000000"},
                                           ForceCase{"999999999.9999995", "1", "1000000000.000000"},
                                           ForceCase{"-99999999.99999951", "1", "-100000000.000000"},
                                           ForceCase{"1e300", "1", " 1.0E+0300"},
                                           ForceCase{"-1e300", "1", "-1.0E+0300"},
                                           ForceCase{"1e18", "1", "1000000000000000000.000000"}));

TEST(ComputeForce, TwoRoundingsOfTheProduct) {
    // 0.003 x 2.281 rounded to 64 bits and then to 53 lands one unit below a
    // single rounding of the exact product.
    const double m = RoundToDouble(ParseDecimal("0.003").value);
    const double a = RoundToDouble(ParseDecimal("2.281").value);
    // The product is rounded to 64 bits by Multiply and to 53 by RoundToDouble; merging the two
    // steps would change the last bit for this pair.
    const double f = RoundToDouble(Multiply(FromDouble(m), FromDouble(a)));
    EXPECT_EQ(f, Nearest("0.00684300000000000012423395645555501687340438365936279296875"));
    // Shows that the chosen pair tells the two ways apart; if the plain product were equal, the
    // check above would pass with a single rounding too.
    EXPECT_NE(f, m * a);
}

struct ErrorCase {
    std::string mass;
    std::string acceleration;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.mass << "\" x \"" << c.acceleration << '"'; }

class ComputeForceOverflows : public ::testing::TestWithParam<ErrorCase> {};

// The matcher sees only the type and the message, so the call is repeated to catch the exception
// and read its record. If the second call did not throw, the catch block would be passed over
// silently.
TEST_P(ComputeForceOverflows, WithTheMessageAndAFreshEnvironment) {
    const ErrorCase& c = GetParam();
    EXPECT_THAT([&] { ComputeForce(c.mass, c.acceleration); },
                ThrowsMessage<EOverflow>(StrEq("Floating point overflow")));
    try {
        ComputeForce(c.mass, c.acceleration);
    } catch (const EOverflow& e) {
        EXPECT_EQ(e.Record().code, status::FloatOverflow);  // the fault's record comes with it
    }
    // The state is read before the next calculation, so these checks see what the error itself
    // left behind.
    EXPECT_EQ(ControlWord(), DefaultControlWord);
    EXPECT_EQ(StatusFlags(), 0);
    EXPECT_EQ(ComputeForce("2", "3"), " 6.000000");
}

// The rows overflow at different stages. 1e309 fits the 80-bit format but not a double, 1e308 x 10
// fails only in the product, and 1e4933 is already beyond the 80-bit range while being read. In
// the last row the mass overflows before "abc" is looked at, so no invalid number is reported.
INSTANTIATE_TEST_SUITE_P(Table, ComputeForceOverflows,
                         ::testing::Values(ErrorCase{"1e309", "1"}, ErrorCase{"1.7976931348623159e308", "1"},
                                           ErrorCase{"1e308", "10"}, ErrorCase{"1e200", "1e200"},
                                           ErrorCase{"1.3407807929942597e154", "1.3407807929942597e154"},
                                           ErrorCase{"1e4933", "1"}, ErrorCase{"1", "1e4933"},
                                           ErrorCase{"1e4933", "abc"}));

TEST(ComputeForce, InfinityTimesZeroIsInvalid) {
    // Each pair holds infinity, written as 1e5120, and a zero of either sign, in both orders. The
    // pair type turns the literals into const char*, so literals of different lengths still form
    // one list.
    for (const auto& [m, a] : {std::pair{"1e5120", "0"}, std::pair{"-0", "1e5120"}, std::pair{"1e5120", "-0"}}) {
        EXPECT_THAT([&] { ComputeForce(m, a); }, ThrowsMessage<EInvalidOp>(StrEq("Invalid floating point operation")))
            << m << " x " << a;
        EXPECT_EQ(StatusFlags(), 0);
        EXPECT_EQ(ComputeForce("2", "3"), " 6.000000");
    }
}

// Positions count from 1: "12,5" stops at its third character, the comma, and gives 3.
struct RejectCase {
    std::string mass;
    std::string acceleration;
    TQuantity quantity;
    std::int32_t position;  // 0: the text holds no number at all
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << '"' << c.mass << "\" x \"" << c.acceleration << '"'; }

class ComputeForceRejects : public ::testing::TestWithParam<RejectCase> {};

// The report says which value, its text and where the reading stopped; the
// windows write the message.
TEST_P(ComputeForceRejects, TextThatIsNotANumber) {
    const RejectCase& c = GetParam();
    try {
        ComputeForce(c.mass, c.acceleration);
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test through the framework.
        ADD_FAILURE() << "no error";
    } catch (const EInvalidNumber& e) {
        EXPECT_EQ(e.Quantity(), c.quantity);
        // The error carries the whole text as typed, not a trimmed copy: "9.8 " keeps the trailing
        // space that position 4 points at.
        EXPECT_EQ(e.Text(), c.quantity == TQuantity::Mass ? c.mass : c.acceleration);
        EXPECT_EQ(e.Position(), c.position);
    }
}

// Longer than the 40 characters the main window quotes, so the row that uses it also shows that
// the exception itself does not shorten the text.
const std::string kLong(45, '7');

INSTANTIATE_TEST_SUITE_P(
    Table, ComputeForceRejects,
    ::testing::Values(RejectCase{"", "2", TQuantity::Mass, 0}, RejectCase{"   ", "2", TQuantity::Mass, 0},
                      RejectCase{"12,5", "2", TQuantity::Mass, 3}, RejectCase{"-3x", "2", TQuantity::Mass, 3},
                      RejectCase{"5", "9.8 ", TQuantity::Acceleration, 4},
                      RejectCase{"5", "", TQuantity::Acceleration, 0},
                      RejectCase{"1e5120", "abc", TQuantity::Acceleration, 1},
                      // The mass is checked before the acceleration is read.
                      RejectCase{"x", "1e4933", TQuantity::Mass, 1},
                      // Where the syntax needs a further character: one past the end.
                      RejectCase{"12e", "2", TQuantity::Mass, 4}, RejectCase{kLong + "x", "2", TQuantity::Mass, 46}));

// A million ones pass the 80-bit range after some five thousand digits and must end as an
// overflow, while a million zeros never grow and give a plain zero. Leading spaces are skipped
// however many there are, so the "x" after them is still found and rejected.
TEST(ComputeForce, HugeTextsAreAnsweredNotRead) {
    EXPECT_THROW(ComputeForce(std::string(1'000'000, '1'), "2"), EOverflow);
    EXPECT_EQ(ComputeForce(std::string(1'000'000, '0'), "2"), " 0.000000");
    EXPECT_THROW(ComputeForce(std::string(1'000'000, ' ') + "x", "2"), EInvalidNumber);
}

}  // namespace
}  // namespace calc
