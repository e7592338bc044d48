/*
 * Checks EighteenDigits, which writes a number as exactly eighteen characters, against snprintf
 * padding the same number with zeros. Both results become strings, so one comparison covers every
 * position, leading zeros included.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "calc/digits.h"

namespace calc {
namespace {

std::string Reference(std::uint64_t n) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%018llu", static_cast<unsigned long long>(n));
    return buffer;
}

std::string Digits(std::uint64_t n) {
    char d[18];
    EighteenDigits(n, d);
    // The array has room for the digits but no terminator, so the string is built from both ends.
    return {d, d + 18};
}

TEST(EighteenDigits, Boundaries) {
    for (std::uint64_t n :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{9}, std::uint64_t{10}, std::uint64_t{99999999},
          std::uint64_t{100000000}, std::uint64_t{999999999}, std::uint64_t{1000000000},
          std::uint64_t{123456789012345678}, std::uint64_t{999999999999999999}, std::uint64_t{500000000000000000}}) {
        EXPECT_EQ(Digits(n), Reference(n));
    }
}

TEST(EighteenDigits, AgreesWithPrintf) {
    std::mt19937_64 random(18);
    for (int i = 0; i < 1000000; ++i) {
        // The remainder keeps n below 10^18, the first value that needs a nineteenth digit.
        const std::uint64_t n = random() % 1000000000000000000u;
        ASSERT_EQ(Digits(n), Reference(n));
        // Runs of nines and their neighbours, where a fraction error would show.
        const std::uint64_t nines = 999999999u / (1 + random() % 1000) * 1000000000u + 999999999u;
        ASSERT_EQ(Digits(nines), Reference(nines));
    }
}

}  // namespace
}  // namespace calc
