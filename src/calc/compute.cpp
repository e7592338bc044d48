#include "calc/compute.h"

#include <cmath>

#include "calc/errors.h"
#include "calc/format.h"
#include "calc/parse.h"

namespace calc {

namespace {

constexpr int kResultWidth = 9;
constexpr int kResultDecimals = 6;
// A value read from its text; a text that is not a number is reported with
// where the reading stopped, or with position 0 when it holds only blanks.
double ReadValue(TQuantity quantity, std::string_view text) {
    const ParseResult parsed = ParseDecimal(text);
    if (parsed.errorPosition != 0) {
        const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
        throw EInvalidNumber(quantity, std::string(text), blank ? 0 : parsed.errorPosition);
    }
    return RoundToDouble(parsed.value);
}

// The nine-character cut may only drop decimals: a text whose integer part
// does not fit is shown whole rather than as a different number. Finite
// forces below 2^120 take the fixed form, which ends in the point and the
// decimals; the cut is safe while that point stands within the first ten
// characters.
bool CutKeepsTheNumber(double force, std::size_t length) {
    const bool fixedForm = std::isfinite(force) && std::fabs(force) < 0x1p120;
    return fixedForm && length - (kResultDecimals + 1) < 10;
}

}  // namespace

std::string ComputeForce(std::string_view massText, std::string_view accelerationText) {
    const double mass = ReadValue(TQuantity::Mass, massText);
    const double acceleration = ReadValue(TQuantity::Acceleration, accelerationText);
    const double force = RoundToDouble(Multiply(FromDouble(mass), FromDouble(acceleration)));
    const ShortText formatted = FormatFixed(FromDouble(force), kResultWidth, kResultDecimals);
    const std::string_view text = formatted.view();
    return std::string(CutKeepsTheNumber(force, text.size()) ? CutToLength(text, kResultWidth) : text);
}

}  // namespace calc
