// One digest of the whole calculation on this processor: ComputeForce and
// each stage (reading, scaling by powers of ten, rounding to double, the
// product, formatting and the cut) over seeded random texts around the
// boundaries, under the default and under a fully masked control word, with
// the status flags and the error kinds and messages.
//   calc_digest [CASES]          prints one line per case: "index hash"
//   calc_digest --show INDEX     prints the case's texts and what each stage gave
// The same cases give the same lines on every processor; comparing the lines
// names the first case that differs.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "calc/calc.h"

namespace {

using namespace calc;

// Texts near the edges: of the exponent range (80-bit and double), of the
// digits that fit 64 bits, of rounding ties; now and then a malformed one.
std::string RandomText(std::mt19937_64& random) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string text;
    if (pick(8) == 0) text += ' ';
    if (pick(3) == 0) text += pick(2) ? '-' : '+';
    static const int kDigitCounts[] = {1, 2, 6, 15, 16, 17, 18, 19, 20, 21, 25, 40};
    const int digits = kDigitCounts[pick(12)];
    const int point = pick(digits + 2) - 1;
    for (int i = 0; i < digits; ++i) {
        if (i == point) text += '.';
        const int edge = pick(4);
        const int digit = pick(10);
        text += edge == 0 ? '9' : edge == 1 ? '0' : static_cast<char>('0' + digit);
    }
    if (pick(3) != 0) {
        static const int kExponents[] = {0,   1,    17,   18,   19,   307,  308,  309, 323,
                                         324, 4931, 4932, 4933, 4950, 4951, 4952, 5000};
        // One pick per statement: the order in which operands are evaluated
        // differs between compilers.
        const int base = kExponents[pick(17)];
        const int e = base + pick(3) - 1;
        text += pick(2) ? 'E' : 'e';
        if (pick(2) != 0) {
            text += '-';
        } else if (pick(2) != 0) {
            text += '+';
        }
        text += std::to_string(e);
    }
    if (pick(12) == 0) {
        const int at = pick(static_cast<int>(text.size()) + 1);
        const char misfit = "x,. e"[pick(5)];
        text.insert(static_cast<size_t>(at), 1, misfit);
    }
    return text;
}

struct Hash {
    std::uint64_t value = 1469598103934665603u;  // FNV-1a, 64 bits
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211u;
    }
    void Add(std::string_view text) {
        Add(text.data(), text.size());
        Add("\0", 1);
    }
    void Add(std::uint64_t n) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(n >> (8 * i));  // the same on every byte order
        Add(bytes, 8);
    }
    void Add(Extended x) {
        Add(x.Significand());
        Add((x.Sign() ? 0x10000u : 0u) | x.Exponent());
    }
};

// Runs a stage: its result (through `record`), or its error's kind and
// message; then the status flags, which are cleared for the next stage.
template <typename Stage>
void Run(Hash& hash, std::string* show, const char* name, Stage&& stage) {
    std::string outcome;
    try {
        outcome = stage(hash);
    } catch (const EOverflow& e) {
        outcome = std::string("EOverflow: ") + e.what();
    } catch (const EInvalidOp& e) {
        outcome = std::string("EInvalidOp: ") + e.what();
    } catch (const EZeroDivide& e) {
        outcome = std::string("EZeroDivide: ") + e.what();
    } catch (const Exception& e) {
        outcome = std::string("Exception: ") + e.what();
    }
    hash.Add(outcome);
    hash.Add(StatusFlags());
    if (show) *show += std::string(name) + ": " + outcome + " flags " + std::to_string(StatusFlags()) + "\n";
    const std::uint16_t control = ControlWord();
    ResetFloatingPoint();
    SetControlWord(control);
}

std::string Hex(Extended x) {
    char text[40];
    std::snprintf(text, sizeof text, "%c%04X:%016" PRIX64, x.Sign() ? '-' : '+', x.Exponent(), x.Significand());
    return text;
}

std::uint64_t Case(std::uint64_t index, std::string* show) {
    std::mt19937_64 random(0x5EED0000u + index);
    const std::string mass = RandomText(random);
    const std::string acceleration = RandomText(random);
    const std::int64_t power = static_cast<std::int64_t>(random() % 10001) - 5000;
    if (show)
        *show += "mass \"" + mass + "\", acceleration \"" + acceleration + "\", power " + std::to_string(power) + "\n";
    Hash hash;
    for (std::uint16_t control : {DefaultControlWord, static_cast<std::uint16_t>(DefaultControlWord | fpflag::All)}) {
        ResetFloatingPoint();
        SetControlWord(control);
        Extended m, a;
        Run(hash, show, "read mass", [&](Hash& h) {
            const ParseResult r = ParseDecimal(mass);
            m = r.value;
            h.Add(r.value);
            h.Add(static_cast<std::uint64_t>(r.errorPosition));
            return Hex(r.value) + " at " + std::to_string(r.errorPosition);
        });
        Run(hash, show, "read acceleration", [&](Hash& h) {
            const ParseResult r = ParseDecimal(acceleration);
            a = r.value;
            h.Add(r.value);
            return Hex(r.value);
        });
        Run(hash, show, "scale", [&](Hash& h) {
            const Extended x = ScaleByPowerOfTen(m, power);
            h.Add(x);
            return Hex(x);
        });
        double md = 0, ad = 0;
        Run(hash, show, "mass to double", [&](Hash&) {
            md = RoundToDouble(m);
            std::uint64_t bits;
            std::memcpy(&bits, &md, 8);
            return std::to_string(bits);
        });
        Run(hash, show, "acceleration to double", [&](Hash&) {
            ad = RoundToDouble(a);
            std::uint64_t bits;
            std::memcpy(&bits, &ad, 8);
            return std::to_string(bits);
        });
        Run(hash, show, "product", [&](Hash& h) {
            const Extended p = Multiply(FromDouble(md), FromDouble(ad));
            h.Add(p);
            return Hex(p);
        });
        Run(hash, show, "format", [&](Hash&) {
            const ShortText t = FormatFixed(m, 9, 6);
            return std::string(t.view()) + " | " + std::string(CutToLength(t.view(), 9));
        });
        Run(hash, show, "ComputeForce", [&](Hash&) { return ComputeForce(mass, acceleration); });
    }
    ResetFloatingPoint();
    return hash.value;
}

}  // namespace

int main(int argc, char** argv) {
    calc::InitFloatingPoint();
    if (argc > 2 && std::strcmp(argv[1], "--show") == 0) {
        std::string show;
        Case(std::strtoull(argv[2], nullptr, 10), &show);
        std::fputs(show.c_str(), stdout);
        return 0;
    }
    const std::uint64_t cases = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 300000;
    Hash all;
    for (std::uint64_t i = 0; i < cases; ++i) {
        const std::uint64_t h = Case(i, nullptr);
        all.Add(h);
        std::printf("%" PRIu64 " %016" PRIx64 "\n", i, h);
    }
    std::printf("digest %016" PRIx64 "\n", all.value);
    return 0;
}
