/*
 * Resets or remasks the calling thread's floating-point environment and turns the unmasked flags
 * passed on by SignalExceptions into one thrown error, chosen by priority.
 */
#include "calc/fpenv.h"

#include "calc/errors.h"

namespace calc {

namespace {

using detail::environment;

std::uint32_t StatusCodeOf(std::uint16_t flag) {
    switch (flag) {
    case fpflag::Invalid: return status::FloatInvalidOperation;
    case fpflag::Denormal: return status::FloatDenormalOperand;
    case fpflag::ZeroDivide: return status::FloatDivideByZero;
    case fpflag::Overflow: return status::FloatOverflow;
    case fpflag::Underflow: return status::FloatUnderflow;
    default: return status::FloatInexactResult;
    }
}

}  // namespace

void ResetFloatingPoint() noexcept {
    environment.control = DefaultControlWord;
    environment.status = 0;
}

void InitFloatingPoint() noexcept { ResetFloatingPoint(); }

// Sticky flags stay as they are, and a flag already set does not fault when its mask is lifted,
// because SignalExceptions tests just the flags being raised.
void SetControlWord(std::uint16_t word) noexcept { environment.control = word; }

namespace detail {

void Fault(std::uint16_t unmasked, std::string_view operation) {
    // The unit reports the highest-priority pending fault first.
    std::uint16_t flag = fpflag::Inexact;
    // With 0x28, overflow and inexact together, the loop stops at Overflow; Inexact remains only
    // when none of these five is pending.
    for (std::uint16_t candidate :
         {fpflag::Invalid, fpflag::Denormal, fpflag::ZeroDivide, fpflag::Overflow, fpflag::Underflow}) {
        if (unmasked & candidate) {
            flag = candidate;
            break;
        }
    }
    const FaultRecord record{StatusCodeOf(flag), operation};
    // The reset comes before the throw, so a handler starts with no flags and the default masks,
    // even if SetControlWord had changed them.
    ResetFloatingPoint();
    std::rethrow_exception(ErrorFromFault(record));
}

}  // namespace detail

}  // namespace calc
