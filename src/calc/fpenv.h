// The floating-point environment of the software extended arithmetic.
//
// It mirrors the x87 unit: a control word whose low six bits mask the six
// exceptions, and a status word whose low six bits are sticky exception
// flags in the same positions. The program runs under 0x1332: invalid
// operation, zero divide and overflow are unmasked and become faults; denormal
// operand, underflow and inexact result are masked and only set their flags.
// Precision is always a 64-bit significand and rounding always to nearest,
// ties to even. The environment belongs to the calling thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace calc {

inline constexpr std::uint16_t DefaultControlWord = 0x1332;

// Exception bits, shared by the control word (masks) and the status word (flags).
namespace fpflag {
inline constexpr std::uint16_t Invalid = 0x01;
inline constexpr std::uint16_t Denormal = 0x02;
inline constexpr std::uint16_t ZeroDivide = 0x04;
inline constexpr std::uint16_t Overflow = 0x08;
inline constexpr std::uint16_t Underflow = 0x10;
inline constexpr std::uint16_t Inexact = 0x20;
inline constexpr std::uint16_t All = 0x3F;
}  // namespace fpflag

// Clears every flag and puts DefaultControlWord in force.
void ResetFloatingPoint() noexcept;
// The start-up step: the default environment, before any other arithmetic.
void InitFloatingPoint() noexcept;

// Puts another control word in force (only its mask bits have an effect).
void SetControlWord(std::uint16_t word) noexcept;

namespace detail {
struct Environment {
    std::uint16_t control = DefaultControlWord;
    std::uint16_t status = 0;
};
inline thread_local Environment environment;
[[noreturn]] void Fault(std::uint16_t unmasked, std::string_view operation);
}  // namespace detail

inline std::uint16_t ControlWord() noexcept { return detail::environment.control; }
inline std::uint16_t StatusFlags() noexcept { return detail::environment.status; }

// Reports exceptions raised by an operation: the flags are set; if any of
// them is unmasked, the environment is reset and the error of the fault
// table is thrown.
inline void SignalExceptions(std::uint16_t flags, std::string_view operation) {
    detail::Environment& env = detail::environment;
    env.status = static_cast<std::uint16_t>(env.status | flags);
    const auto unmasked = static_cast<std::uint16_t>(flags & ~env.control & fpflag::All);
    if (unmasked != 0) detail::Fault(unmasked, operation);
}

}  // namespace calc
