#include "calc/compute.h"

#include <cmath>

#include "calc/errors.h"
#include "calc/format.h"
#include "calc/parse.h"

namespace calc {

namespace {

constexpr int kResultWidth = 9;
constexpr int kResultDecimals = 6;
constexpr std::size_t kQuotedCharacters = 40;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` UTF-8 characters of the text, with "…" when it is longer.
std::string Quote(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (characters == limit) return std::string(text.substr(0, i)) + "…";
        ++characters;
    }
    return std::string(text);
}

[[noreturn]] void RejectText(std::string_view field, std::string_view text, std::int32_t position) {
    std::string message(field);
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        message += ": введіть число";
    } else {
        message += ": «" + Quote(text, kQuotedCharacters) + "» не є числом";
        const auto index = static_cast<std::size_t>(position) - 1;
        if (index < text.size() && text[index] == ',') message += " (дробову частину відокремлюйте крапкою)";
    }
    throw EInvalidNumber(message);
}

double ReadField(std::string_view field, std::string_view text) {
    const ParseResult parsed = ParseDecimal(text);
    if (parsed.errorPosition != 0) RejectText(field, text, parsed.errorPosition);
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
    const double mass = ReadField("Маса тіла", massText);
    const double acceleration = ReadField("Прискорення", accelerationText);
    const double force = RoundToDouble(Multiply(FromDouble(mass), FromDouble(acceleration)));
    const ShortText formatted = FormatFixed(FromDouble(force), kResultWidth, kResultDecimals);
    const std::string_view text = formatted.view();
    return std::string(CutKeepsTheNumber(force, text.size()) ? CutToLength(text, kResultWidth) : text);
}

}  // namespace calc
