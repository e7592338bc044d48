// Helpers shared by the calculation tests.
#pragma once

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "calc/calc.h"

namespace calc {

// The double nearest to a decimal text (the C library rounds correctly).
inline double Nearest(const char* text) { return std::strtod(text, nullptr); }

inline std::ostream& operator<<(std::ostream& os, const Extended& x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%c0x%04X:%016llX", x.Sign() ? '-' : '+', x.Exponent(),
                  static_cast<unsigned long long>(x.Significand()));
    return os << buffer;
}

inline std::ostream& operator<<(std::ostream& os, const ShortText& t) { return os << '"' << t.view() << '"'; }

}  // namespace calc
