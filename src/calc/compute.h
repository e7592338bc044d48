#pragma once

#include <string>
#include <string_view>

namespace calc {

// The Compute command: reads the mass (kg) and the acceleration (m/s^2) from
// their field texts (UTF-8), multiplies them in double precision with an
// 80-bit intermediate and returns the force (N) as the result field shows it.
//
// Throws EInvalidNumber for a text that is not a number, saying which value
// and where (the mass is read and checked first), EOverflow when a value or the product is too large for
// double precision, and EInvalidOp for an infinity times a zero.
std::string ComputeForce(std::string_view massText, std::string_view accelerationText);

}  // namespace calc
