// The error kinds of the program.
//
// Every error carries a message. Arithmetic faults of the extended arithmetic
// become EMathError descendants with a fault record; a text that is not a
// number becomes EInvalidNumber.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace calc {

// Status codes under which the floating-point faults are reported.
namespace status {
inline constexpr std::uint32_t FloatDenormalOperand = 0xC000008Du;
inline constexpr std::uint32_t FloatDivideByZero = 0xC000008Eu;
inline constexpr std::uint32_t FloatInexactResult = 0xC000008Fu;
inline constexpr std::uint32_t FloatInvalidOperation = 0xC0000090u;
inline constexpr std::uint32_t FloatOverflow = 0xC0000091u;
inline constexpr std::uint32_t FloatStackCheck = 0xC0000092u;
inline constexpr std::uint32_t FloatUnderflow = 0xC0000093u;
}  // namespace status

// Where a fault happened: its status code and the operation that reported it
// (the software arithmetic's counterpart of a faulting instruction address).
struct FaultRecord {
    std::uint32_t code = 0;
    std::string_view operation;
};

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

class EExternal : public Exception {
public:
    EExternal(std::string message, FaultRecord record) : Exception(std::move(message)), record_(record) {}
    const FaultRecord& Record() const noexcept { return record_; }

private:
    FaultRecord record_;
};

class EMathError : public EExternal {
    using EExternal::EExternal;
};
class EInvalidOp : public EMathError {
    using EMathError::EMathError;
};
class EZeroDivide : public EMathError {
    using EMathError::EMathError;
};
class EOverflow : public EMathError {
    using EMathError::EMathError;
};
class EUnderflow : public EMathError {
    using EMathError::EMathError;
};

// The values the calculation reads from texts.
enum class TQuantity { Mass, Acceleration };

// A text that is not a number: which value it was to give, the text, and the
// 1-based position (in bytes of its UTF-8) of the first character that does
// not fit a number, or 0 when the text is empty or only blanks. The message
// says the same in plain English; the program's windows write their own.
class EInvalidNumber : public Exception {
public:
    EInvalidNumber(TQuantity quantity, std::string text, std::int32_t position);
    TQuantity Quantity() const noexcept { return quantity_; }
    const std::string& Text() const noexcept { return text_; }
    std::int32_t Position() const noexcept { return position_; }

private:
    TQuantity quantity_;
    std::string text_;
    std::int32_t position_;
};

// Turns a fault record into a new error object of the kind its status code
// names, with that kind's message and the record attached.
std::exception_ptr ErrorFromFault(const FaultRecord& record);

}  // namespace calc
