// 128-bit helpers for the software extended arithmetic.
//
// The arithmetic needs two things wider than 64 bits: the full product of two
// 64-bit significands and the quotient of a 128-bit number by a 64-bit one.
// Where the compiler offers a 128-bit integer type it does the work; the
// portable versions below are always compiled, so the tests can hold the two
// against each other on every host.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

namespace calc::wide {

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    friend constexpr bool operator==(const U128&, const U128&) = default;
};

struct DivResult {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

namespace portable {

constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo;
    const std::uint64_t lh = aLo * bHi;
    const std::uint64_t hl = aHi * bLo;
    const std::uint64_t hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

// (hi:lo) / d for hi < d, so that the quotient fits in 64 bits.
// Long division in base 2^32 with normalised divisor (Knuth's algorithm D).
constexpr DivResult Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    assert(hi < d);
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const int shift = std::countl_zero(d);
    d <<= shift;
    const std::uint64_t dHi = d >> 32, dLo = d & 0xFFFFFFFFu;
    const std::uint64_t top = (hi << shift) | (shift == 0 ? 0 : lo >> (64 - shift));
    const std::uint64_t low = lo << shift;
    const std::uint64_t n1 = low >> 32, n0 = low & 0xFFFFFFFFu;

    std::uint64_t q1 = top / dHi;
    std::uint64_t rest = top - q1 * dHi;
    while (q1 >= base || q1 * dLo > base * rest + n1) {
        --q1;
        rest += dHi;
        if (rest >= base) break;
    }
    const std::uint64_t mid = top * base + n1 - q1 * d;

    std::uint64_t q0 = mid / dHi;
    rest = mid - q0 * dHi;
    while (q0 >= base || q0 * dLo > base * rest + n0) {
        --q0;
        rest += dHi;
        if (rest >= base) break;
    }
    return {q1 * base + q0, (mid * base + n0 - q0 * d) >> shift};
}

}  // namespace portable

#if defined(__SIZEOF_INT128__)
#define CALC_HAVE_NATIVE_INT128 1
namespace native {

__extension__ typedef unsigned __int128 uint128;

constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
    const uint128 p = static_cast<uint128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

constexpr DivResult Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
    assert(hi < d);
    const uint128 n = (static_cast<uint128>(hi) << 64) | lo;
    return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
}

}  // namespace native
#else
#define CALC_HAVE_NATIVE_INT128 0
#endif
// The helpers in use: the compiler's 128-bit type where there is one, unless
// the portable ones are asked for (to test them on a 64-bit host).
#if CALC_HAVE_NATIVE_INT128 && !defined(CALC_FORCE_PORTABLE_WIDE)
namespace active = native;
#else
namespace active = portable;
#endif

constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) { return active::Multiply(a, b); }
constexpr DivResult Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) { return active::Divide(hi, lo, d); }

// The reciprocal of a normalised divisor d (top bit set) for DivideBy:
// floor((2^128 - 1) / d) - 2^64.
constexpr std::uint64_t Reciprocal(std::uint64_t d) { return Divide(~d, ~std::uint64_t{0}, d).quotient; }

// (hi:lo) / d for a normalised d and hi < d, by multiplication with the
// precomputed reciprocal v (division by an invariant integer, after Moller
// and Granlund): no hardware division at all.
constexpr DivResult DivideBy(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t v) {
    assert((d >> 63) != 0 && hi < d);
    U128 q = Multiply(v, hi);
    const std::uint64_t qlo = q.lo + lo;
    const std::uint64_t qhi = q.hi + hi + (qlo < q.lo ? 1 : 0) + 1;
    std::uint64_t quotient = qhi;
    std::uint64_t remainder = lo - quotient * d;
    if (remainder > qlo) {
        --quotient;
        remainder += d;
    }
    if (remainder >= d) {
        ++quotient;
        remainder -= d;
    }
    return {quotient, remainder};
}

}  // namespace calc::wide
