// Each entry is 10^m rounded to a 64-bit significand, to nearest with ties
// to even; 10^0 to 10^27 are exact. tests/power_table_test.cpp recomputes
// every entry with exact integer arithmetic.
#include "calc/power_table.h"

#include "calc/wide.h"

namespace calc {

namespace {

// A table row without its reciprocal. The value is significand / 2^63 * 2^(exponent - 0x3FFF): for
// 10^1, 0xA000000000000000 / 2^63 is 1.25 and 0x4002 - 0x3FFF is 3, giving 1.25 * 8 = 10.
struct Entry {
    std::uint64_t significand;
    std::uint16_t exponent;
};

// The position of a row is its key, since PowerSmall, PowerMedium and PowerLarge index by fixed
// offsets: 10^32 must sit at 31 + 1 = 32 and 10^512 at 46 + 1 = 47. Inserting or moving a row
// silently shifts the powers behind it. The significands need their top bit set, as
// wide::Reciprocal expects a normalised divisor.
constexpr Entry kEntries[56] = {
    {0x8000000000000000u, 0x3FFFu},  // 10^0
    {0xA000000000000000u, 0x4002u},  // 10^1
    {0xC800000000000000u, 0x4005u},  // 10^2
    {0xFA00000000000000u, 0x4008u},  // 10^3
    {0x9C40000000000000u, 0x400Cu},  // 10^4
    {0xC350000000000000u, 0x400Fu},  // 10^5
    {0xF424000000000000u, 0x4012u},  // 10^6
    {0x9896800000000000u, 0x4016u},  // 10^7
    {0xBEBC200000000000u, 0x4019u},  // 10^8
    {0xEE6B280000000000u, 0x401Cu},  // 10^9
    {0x9502F90000000000u, 0x4020u},  // 10^10
    {0xBA43B74000000000u, 0x4023u},  // 10^11
    {0xE8D4A51000000000u, 0x4026u},  // 10^12
    {0x9184E72A00000000u, 0x402Au},  // 10^13
    {0xB5E620F480000000u, 0x402Du},  // 10^14
    {0xE35FA931A0000000u, 0x4030u},  // 10^15
    {0x8E1BC9BF04000000u, 0x4034u},  // 10^16
    {0xB1A2BC2EC5000000u, 0x4037u},  // 10^17
    {0xDE0B6B3A76400000u, 0x403Au},  // 10^18
    {0x8AC7230489E80000u, 0x403Eu},  // 10^19
    {0xAD78EBC5AC620000u, 0x4041u},  // 10^20
    {0xD8D726B7177A8000u, 0x4044u},  // 10^21
    {0x878678326EAC9000u, 0x4048u},  // 10^22
    {0xA968163F0A57B400u, 0x404Bu},  // 10^23
    {0xD3C21BCECCEDA100u, 0x404Eu},  // 10^24
    {0x84595161401484A0u, 0x4052u},  // 10^25
    {0xA56FA5B99019A5C8u, 0x4055u},  // 10^26
    {0xCECB8F27F4200F3Au, 0x4058u},  // 10^27
    {0x813F3978F8940984u, 0x405Cu},  // 10^28
    {0xA18F07D736B90BE5u, 0x405Fu},  // 10^29
    {0xC9F2C9CD04674EDFu, 0x4062u},  // 10^30
    {0xFC6F7C4045812296u, 0x4065u},  // 10^31
    {0x9DC5ADA82B70B59Eu, 0x4069u},  // 10^32
    {0xC2781F49FFCFA6D5u, 0x40D3u},  // 10^64
    {0xEFB3AB16C59B14A3u, 0x413Du},  // 10^96
    {0x93BA47C980E98CE0u, 0x41A8u},  // 10^128
    {0xB616A12B7FE617AAu, 0x4212u},  // 10^160
    {0xE070F78D3927556Bu, 0x427Cu},  // 10^192
    {0x8A5296FFE33CC930u, 0x42E7u},  // 10^224
    {0xAA7EEBFB9DF9DE8Eu, 0x4351u},  // 10^256
    {0xD226FC195C6A2F8Cu, 0x43BBu},  // 10^288
    {0x81842F29F2CCE376u, 0x4426u},  // 10^320
    {0x9FA42700DB900AD2u, 0x4490u},  // 10^352
    {0xC4C5E310AEF8AA17u, 0x44FAu},  // 10^384
    {0xF28A9C07E9B09C59u, 0x4564u},  // 10^416
    {0x957A4AE1EBF7F3D4u, 0x45CFu},  // 10^448
    {0xB83ED8DC0795A262u, 0x4639u},  // 10^480
    {0xE319A0AEA60E91C7u, 0x46A3u},  // 10^512
    {0xC976758681750C17u, 0x4D48u},  // 10^1024
    {0xB2B8353B3993A7E4u, 0x53EDu},  // 10^1536
    {0x9E8B3B5DC53D5DE5u, 0x5A92u},  // 10^2048
    {0x8CA554C020A1F0A6u, 0x6137u},  // 10^2560
    {0xF9895D25D88B5A8Bu, 0x67DBu},  // 10^3072
    {0xDD5DC8A2BF27F3F8u, 0x6E80u},  // 10^3584
    {0xC46052028A20979Bu, 0x7525u},  // 10^4096
    {0xAE3511626ED559F0u, 0x7BCAu},  // 10^4608
};

// Runs during compilation, so a row left out of kEntries, which would be zero, stops the build at
// the division by zero in wide::Reciprocal.
constexpr std::array<PowerOfTen, 56> Build() {
    std::array<PowerOfTen, 56> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The reciprocal is derived here, so it can't drift from its significand. For 10^1 it is
        // floor(1.6 * 2^64) - 2^64 = 0x9999999999999999.
        table[i] = {kEntries[i].significand, kEntries[i].exponent, wide::Reciprocal(kEntries[i].significand)};
    }
    return table;
}

}  // namespace

// constinit rules out initialisation at start-up, so static objects in other source files can
// scale numbers in their constructors whatever the order.
constinit const std::array<PowerOfTen, 56> kPowersOfTen = Build();

}  // namespace calc
