// Fuzz target: any bits as two 80-bit values, a control word, a digit and a
// power of ten, given to every operation of the arithmetic. Nothing may
// crash, trip an assertion or leave undefined behaviour; an error may be
// thrown only for an exception the control word unmasks, and it leaves the
// default environment behind.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calc/calc.h"
#include "calc/format.h"
#include "calc/scale.h"

namespace {

calc::Extended ValueAt(const std::uint8_t* data) {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signExponent, data + 8, 2);
    return calc::Extended::FromFields((signExponent & 0x8000) != 0, signExponent & 0x7FFF, significand);
}

// Runs one operation under the control word; a thrown error must come from
// an unmasked exception and leave the environment reset.
template <typename Step>
void Run(std::uint16_t control, Step step) {
    calc::ResetFloatingPoint();
    calc::SetControlWord(control);
    try {
        step();
    } catch (const calc::EMathError&) {
        if ((control & calc::fpflag::All) == calc::fpflag::All) __builtin_trap();  // all masked: nothing to throw
        if (calc::StatusFlags() != 0 || calc::ControlWord() != calc::DefaultControlWord) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 26) return 0;
    const calc::Extended a = ValueAt(data), b = ValueAt(data + 10);
    std::uint16_t control;
    std::int16_t k;
    std::memcpy(&control, data + 20, 2);
    std::memcpy(&k, data + 22, 2);
    const unsigned digit = data[24];
    const int width = data[25];
    volatile std::uint64_t sink = 0;  // keeps every result alive
    Run(control, [&] { sink = sink + calc::Multiply(a, b).Significand(); });
    Run(control, [&] { sink = sink + calc::Divide(a, b).Significand(); });
    Run(control, [&] { sink = sink + calc::AddDigit(a, digit).Significand(); });
    Run(control, [&] { sink = sink + calc::ScaleByPowerOfTen(a, k).Significand(); });
    Run(control, [&] { sink = sink + static_cast<std::uint64_t>(calc::RoundToDouble(a) != 0); });
    Run(control, [&] { sink = sink + calc::RoundToInteger(a); });
    Run(control, [&] { sink = sink + static_cast<std::uint64_t>(calc::Compare(a, b) == 0); });
    // The formatter raises nothing under any control word, and leaves it as it was.
    calc::ResetFloatingPoint();
    calc::SetControlWord(control);
    try {
        const calc::ShortText text = calc::FormatFixed(a, width, static_cast<int>(k % 300));
        if (text.size() == 0 || text.size() > 255) __builtin_trap();
    } catch (...) {
        __builtin_trap();
    }
    if (calc::ControlWord() != control) __builtin_trap();
    calc::ResetFloatingPoint();
    return 0;
}
