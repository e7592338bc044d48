/*
 * Recalculates the entries of kPowersOfTen with exact integers and compares them bit for bit.
 * BigInteger is multiplied up to 10^m, and Nearest rounds it to a 64-bit significand and a biased
 * exponent. The powers are visited in rising order, so a single integer serves the whole table. A
 * second test checks the powers up to 27 without those helpers.
 */
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "calc/power_table.h"

namespace calc {
namespace {

// Just enough arbitrary-precision arithmetic to form 10^m exactly.
class BigInteger {
public:
    // Starts at 1, which is 10^0. The limbs run from least to most significant.
    BigInteger() : limbs_{1} {}
    void TimesTen() {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            // The carry is at most 9, so the sum always fits in 64 bits.
            const std::uint64_t v = std::uint64_t{limb} * 10 + carry;
            limb = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // Relies on the top limb not being zero, which holds because a limb is added only for a
    // nonzero carry. Ten is binary 1010 and gives 4.
    std::size_t BitLength() const {
        std::size_t top = 32;
        while (top > 0 && !(limbs_.back() >> (top - 1) & 1)) --top;
        return (limbs_.size() - 1) * 32 + top;
    }
    bool Bit(std::size_t i) const { return i / 32 < limbs_.size() && (limbs_[i / 32] >> (i % 32) & 1); }
    bool AnyBitBelow(std::size_t i) const {
        for (std::size_t b = 0; b < i; ++b)
            if (Bit(b)) return true;
        return false;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// The 80-bit value nearest to the integer, ties to even.
PowerOfTen Nearest(const BigInteger& n) {
    const std::size_t length = n.BitLength();
    std::uint64_t significand = 0;
    // Takes the top 64 bits, filling with zeros below a shorter number, so the leading one always
    // ends up in bit 63.
    for (std::size_t i = 0; i < 64; ++i) {
        significand <<= 1;
        if (length >= 1 + i) significand |= n.Bit(length - 1 - i) ? 1 : 0;
    }
    std::size_t exponent = length - 1;
    if (length > 64) {
        const std::size_t roundBit = length - 65;
        const bool half = n.Bit(roundBit), below = n.AnyBitBelow(roundBit);
        if (half && (below || (significand & 1))) {
            // Rounding up all ones wraps to zero; the value is then the next power of two.
            if (++significand == 0) {
                significand = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
    }
    return {significand, static_cast<std::uint16_t>(exponent + 16383), 0};
}

TEST(PowerTable, EveryEntryIsTheNearestValue) {
    std::vector<unsigned> powers;
    // 32 + 15 + 9 = 56 entries. One from each group multiplies to any power up to 4608 + 480 + 31
    // = 5119.
    for (unsigned m = 0; m < 32; ++m) powers.push_back(m);
    for (unsigned m = 32; m <= 480; m += 32) powers.push_back(m);
    for (unsigned m = 512; m <= 4608; m += 512) powers.push_back(m);
    ASSERT_EQ(powers.size(), kPowersOfTen.size());

    BigInteger power;
    unsigned m = 0;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        while (m < powers[i]) {
            power.TimesTen();
            ++m;
        }
        const PowerOfTen expected = Nearest(power);
        EXPECT_EQ(kPowersOfTen[i].significand, expected.significand) << "10^" << m;
        EXPECT_EQ(kPowersOfTen[i].exponent, expected.exponent) << "10^" << m;
    }
}

TEST(PowerTable, SmallPowersAreExact) {
    for (unsigned m = 0; m <= 27; ++m) {
        // 10^m = 5^m * 2^m, and 5^27 < 2^64, so the significand holds it whole.
        std::uint64_t five = 1;
        for (unsigned i = 0; i < m; ++i) five *= 5;
        const PowerOfTen& p = kPowersOfTen[m];
        // 5^m is odd, so removing the trailing zeros leaves exactly it: for m = 1 the significand
        // shifts down by 61 to 5.
        const int zeros = std::countr_zero(p.significand);
        EXPECT_EQ(p.significand >> zeros, five) << m;
    }
}

}  // namespace
}  // namespace calc
