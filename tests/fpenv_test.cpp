/*
 * Checks how arithmetic faults are reported. ErrorFromFault turns a status code into an exception
 * of the matching class, and the control word decides whether an operation throws or only sets a
 * status flag. The control word and the flags outlive a single test, so the tests that depend on
 * them set or reset them first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "test_values.h"

namespace calc {
namespace {

template <typename Error>
void ExpectError(std::uint32_t code, const char* message) {
    try {
        std::rethrow_exception(ErrorFromFault({code, "test"}));
    } catch (const Error& e) {
        // The handler also accepts classes derived from Error, so the exact type is compared: an
        // EOverflow caught as EMathError would fail here.
        EXPECT_EQ(typeid(e), typeid(Error)) << std::hex << code;
        EXPECT_STREQ(e.what(), message);
        EXPECT_EQ(e.Record().code, code);
        EXPECT_EQ(e.Record().operation, "test");
    } catch (...) {
        ADD_FAILURE() << "wrong class for status " << std::hex << code;
    }
}

TEST(ErrorFromFault, FaultTable) {
    ExpectError<EInvalidOp>(status::FloatInvalidOperation, "Invalid floating point operation");
    ExpectError<EInvalidOp>(status::FloatStackCheck, "Invalid floating point operation");
    ExpectError<EInvalidOp>(status::FloatInexactResult, "Invalid floating point operation");
    ExpectError<EZeroDivide>(status::FloatDivideByZero, "Floating point division by zero");
    ExpectError<EOverflow>(status::FloatOverflow, "Floating point overflow");
    ExpectError<EUnderflow>(status::FloatUnderflow, "Floating point underflow");
    ExpectError<EUnderflow>(status::FloatDenormalOperand, "Floating point underflow");
    ExpectError<EExternal>(0xC0000005u, "External exception C0000005");
}

// The tree of error kinds, as the error report catches them.
static_assert(std::is_base_of_v<EMathError, EOverflow> && std::is_base_of_v<EMathError, EInvalidOp> &&
              std::is_base_of_v<EMathError, EZeroDivide> && std::is_base_of_v<EMathError, EUnderflow>);
static_assert(std::is_base_of_v<EExternal, EMathError> && std::is_base_of_v<Exception, EExternal>);
static_assert(std::is_base_of_v<std::exception, Exception>);
static_assert(std::is_base_of_v<Exception, EInvalidNumber> && !std::is_base_of_v<EExternal, EInvalidNumber>,
              "a text that is not a number is no arithmetic fault");

TEST(FloatingPointEnvironment, StartsAtTheDefault) {
    // A word other than the default goes in first, so the check below shows that InitFloatingPoint
    // really sets it.
    SetControlWord(0x037F);
    InitFloatingPoint();
    EXPECT_EQ(ControlWord(), 0x1332);
    EXPECT_EQ(StatusFlags(), 0);
}

TEST(FloatingPointEnvironment, MaskedExceptionsOnlySetFlags) {
    ResetFloatingPoint();
    EXPECT_EQ(ComputeForce("0.1", "3"), " 0.300000");
    EXPECT_NE(StatusFlags() & fpflag::Inexact, 0);
    // The product, 1e-400, is below the smallest double, about 4.9e-324: the text shows zero and
    // the flag is set, but nothing is thrown.
    EXPECT_EQ(ComputeForce("1e-200", "1e-200"), " 0.000000");
    EXPECT_NE(StatusFlags() & fpflag::Underflow, 0);
    ResetFloatingPoint();
    EXPECT_EQ(StatusFlags(), 0);
}

TEST(FloatingPointEnvironment, FaultsAreThrownBeforeTheResultIsUsed) {
    ResetFloatingPoint();
    const Extended big = FromDouble(1e300);
    // 1e300 times 10^4700 would be 1e5000, past the 80-bit limit of about 1.19e4932, so the value
    // already overflows in the scaling, before the product.
    EXPECT_THROW(Multiply(ScaleByPowerOfTen(big, 4700), big), EOverflow);
    EXPECT_EQ(StatusFlags(), 0);
    EXPECT_THROW(Divide(FromDouble(1), Extended::Zero()), EZeroDivide);
    EXPECT_THROW(Divide(Extended::Zero(), Extended::Zero()), EInvalidOp);
    EXPECT_THROW(Multiply(Extended::Infinity(), Extended::Zero(true)), EInvalidOp);
    EXPECT_EQ(ControlWord(), DefaultControlWord);
}

TEST(FloatingPointEnvironment, MaskedOverflowGivesInfinity) {
    SetControlWord(DefaultControlWord | fpflag::Overflow);
    EXPECT_EQ(RoundToDouble(FromDouble(1e300) /*exact*/), 1e300);
    // 1e600 still fits 80 bits, so the product is finite and the infinity comes from rounding to
    // double. In the next check 10^4932 just fits, and the product itself overflows.
    EXPECT_EQ(RoundToDouble(Multiply(FromDouble(1e300), FromDouble(1e300))), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Multiply(ScaleByPowerOfTen(FromDouble(1), 4932), FromDouble(1e10)), Extended::Infinity());
    EXPECT_NE(StatusFlags() & fpflag::Overflow, 0);
}

}  // namespace
}  // namespace calc
