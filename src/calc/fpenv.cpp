#include "calc/fpenv.h"

#include "calc/errors.h"

namespace calc {

namespace {

struct Environment {
    std::uint16_t control = DefaultControlWord;
    std::uint16_t status = 0;
};

thread_local Environment environment;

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

std::uint16_t ControlWord() noexcept { return environment.control; }
std::uint16_t StatusFlags() noexcept { return environment.status; }
void SetControlWord(std::uint16_t word) noexcept { environment.control = word; }

void SignalExceptions(std::uint16_t flags, std::string_view operation) {
    environment.status = static_cast<std::uint16_t>(environment.status | flags);
    const std::uint16_t unmasked = flags & static_cast<std::uint16_t>(~environment.control) & fpflag::All;
    if (unmasked == 0) return;
    // The unit reports the highest-priority pending fault: invalid operation,
    // then zero divide, then overflow, underflow, precision.
    std::uint16_t flag = 0;
    for (std::uint16_t candidate :
         {fpflag::Invalid, fpflag::Denormal, fpflag::ZeroDivide, fpflag::Overflow, fpflag::Underflow, fpflag::Inexact}) {
        if (unmasked & candidate) {
            flag = candidate;
            break;
        }
    }
    const FaultRecord record{StatusCodeOf(flag), operation};
    ResetFloatingPoint();
    std::rethrow_exception(ErrorFromFault(record));
}

}  // namespace calc
