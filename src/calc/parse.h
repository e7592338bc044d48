#pragma once

#include <cstdint>
#include <string_view>

#include "calc/extended.h"

namespace calc {

struct ParseResult {
    Extended value;
    // 0 when the whole text is a number; otherwise the 1-based index of the
    // first character that does not fit, or the length + 1 when the text ends
    // where the syntax needs a further character.
    std::int32_t errorPosition = 0;
};

// Reads a decimal number: spaces, an optional sign, digits with an optional
// ".", an optional exponent "E"/"e" with optional sign and digits. The point
// is always "."; the locale plays no part. A malformed text still yields a
// value: the digits read so far as one whole number, unsigned and unscaled.
// Throws EOverflow when the digits or the scaling exceed the 80-bit range.
ParseResult ParseDecimal(std::string_view text);

}  // namespace calc
