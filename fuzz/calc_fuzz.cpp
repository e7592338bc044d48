// Fuzz target: any bytes as the two field texts, and any bits as a value to
// format. Nothing may crash, read out of bounds or leave a fault behind.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "calc/calc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The two texts, split at the first NUL (or the middle).
    const std::size_t split = input.find('\0') != std::string_view::npos ? input.find('\0') : size / 2;
    const std::string_view mass = input.substr(0, split);
    const std::string_view acceleration = input.substr(split < size ? split + 1 : split);
    try {
        const std::string result = calc::ComputeForce(mass, acceleration);
        if (result.empty() || result.size() > 255) __builtin_trap();
    } catch (const calc::EMathError& e) {
        if (calc::StatusFlags() != 0 || calc::ControlWord() != calc::DefaultControlWord) __builtin_trap();
    } catch (const calc::EInvalidNumber&) {
    }

    try {
        const calc::ParseResult parsed = calc::ParseDecimal(input);
        if (parsed.errorPosition < 0 || static_cast<std::size_t>(parsed.errorPosition) > size + 1) __builtin_trap();
    } catch (const calc::EOverflow&) {
    }

    // Any 80-bit pattern, width and decimals to the formatter.
    if (size >= 14) {
        std::uint64_t significand;
        std::uint16_t signExponent;
        std::int16_t width, decimals;
        std::memcpy(&significand, data, 8);
        std::memcpy(&signExponent, data + 8, 2);
        std::memcpy(&width, data + 10, 2);
        std::memcpy(&decimals, data + 12, 2);
        const calc::Extended value =
            calc::Extended::FromFields((signExponent & 0x8000) != 0, signExponent & 0x7FFF, significand);
        const calc::ShortText text = calc::FormatFixed(value, width, decimals);
        if (text.size() == 0 || text.size() > 255) __builtin_trap();
    }
    calc::ResetFloatingPoint();
    return 0;
}
