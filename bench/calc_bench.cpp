// The force calculation against the C library's path to the same text:
// two strtold, a multiplication and snprintf with "%9.6f".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/calc.h"

namespace {

// One operand pair as the text a user would type; both benchmarks start from text, so reading the
// numbers is part of the measured time.
struct Pair {
    const char* mass;
    const char* acceleration;
};

// DenseRange(0, 2) below passes the indexes of this array, so adding a pair means widening both
// ranges. In the third pair each operand is far from 1 while the product stays near 1, which gives
// extreme exponents without an overflow.
constexpr Pair kTypical[] = {{"12.5", "2"}, {"0.003", "2.281"}, {"1e200", "1e-200"}};

void ComputeForce(benchmark::State& state) {
    const Pair& p = kTypical[state.range(0)];
    for (auto _ : state) {
        std::string text = calc::ComputeForce(p.mass, p.acceleration);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(std::string(p.mass) + " x " + p.acceleration);
}
BENCHMARK(ComputeForce)->DenseRange(0, 2);

void CLibraryForce(benchmark::State& state) {
    const Pair& p = kTypical[state.range(0)];
    for (auto _ : state) {
        const long double m = std::strtold(p.mass, nullptr);
        const long double a = std::strtold(p.acceleration, nullptr);
        // Both operands are rounded to double before the multiplication, as calc::ComputeForce
        // does with the values it reads, so the two paths do comparable arithmetic.
        const double f = static_cast<double>(static_cast<double>(m) * static_cast<double>(a));
        char text[64];
        std::snprintf(text, sizeof text, "%9.6f", f);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(std::string(p.mass) + " x " + p.acceleration);
}
BENCHMARK(CLibraryForce)->DenseRange(0, 2);

const std::string& LongText() {
    // 4933 bytes whose value is exactly 1, built once on the first call and shared by both
    // long-text benchmarks.
    static const std::string text = "1." + std::string(4931, '0');
    return text;
}

void ParseDecimalLong(benchmark::State& state) {
    for (auto _ : state) {
        calc::ParseResult r = calc::ParseDecimal(LongText());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LongText().size()));
}
BENCHMARK(ParseDecimalLong);

void StrtoldLong(benchmark::State& state) {
    for (auto _ : state) {
        long double v = std::strtold(LongText().c_str(), nullptr);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LongText().size()));
}
BENCHMARK(StrtoldLong);

// Parsing time grows with the text alone: a megabyte of zeros.
void ParseDecimalMegabyte(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), '0');
    for (auto _ : state) {
        calc::ParseResult r = calc::ParseDecimal(text);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// If the time grows linearly, the bytes per second reported for 1 KiB and for 1 MiB come out about
// equal.
BENCHMARK(ParseDecimalMegabyte)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
