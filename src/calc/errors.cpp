/*
 * Turns the calculation's failures into exceptions with a readable message. A text that is not a
 * number gets a message built from the quantity and the position, while a fault record is mapped
 * by its code to an exception type that carries the record along. The mapping returns an
 * exception_ptr instead of throwing, so the caller chooses when to raise it.
 */
#include "calc/errors.h"

#include <cstdio>
#include <utility>

namespace calc {

namespace {
std::string InvalidNumberMessage(TQuantity quantity, std::int32_t position) {
    std::string message = quantity == TQuantity::Mass ? "mass: " : "acceleration: ";
    // Position 0 stands for a text of blanks only, as ReadValue passes it, so it never names a
    // byte.
    if (position == 0) return message + "no number given";
    return message + "not a number (from byte " + std::to_string(position) + " on)";
}

constexpr const char* kInvalidOp = "Invalid floating point operation";
constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kUnderflow = "Floating point underflow";
}  // namespace

EInvalidNumber::EInvalidNumber(TQuantity quantity, std::string text, std::int32_t position)
    : Exception(InvalidNumberMessage(quantity, position)),
      quantity_(quantity),
      text_(std::move(text)),
      position_(position) {}

std::exception_ptr ErrorFromFault(const FaultRecord& record) {
    // Several codes share a type: a stack check or an inexact result is reported as an invalid
    // operation, and a denormal operand as an underflow.
    switch (record.code) {
    case status::FloatInvalidOperation:
    case status::FloatStackCheck:
    case status::FloatInexactResult: return std::make_exception_ptr(EInvalidOp(kInvalidOp, record));
    case status::FloatDivideByZero: return std::make_exception_ptr(EZeroDivide(kZeroDivide, record));
    case status::FloatOverflow: return std::make_exception_ptr(EOverflow(kOverflow, record));
    case status::FloatUnderflow:
    case status::FloatDenormalOperand: return std::make_exception_ptr(EUnderflow(kUnderflow, record));
    default: {
        // The longest text takes 19 characters, 8 hexadecimal digits and the final zero, 28 in
        // all.
        char text[40];
        std::snprintf(text, sizeof text, "External exception %08X", static_cast<unsigned>(record.code));
        return std::make_exception_ptr(EExternal(text, record));
    }
    }
}

}  // namespace calc
