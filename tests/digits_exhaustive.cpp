// Every n below 10^9 through the nine-digit writer, against digits by
// division: the check that the comment on NineDigits promises. Opt-in
// (SILA_EXHAUSTIVE_TESTS=ON, ctest -L exhaustive): a few seconds of work.
#include <cstdio>

#include "calc/digits.h"

int main() {
    char got[9];
    for (std::uint32_t n = 0; n < 1000000000u; ++n) {
        calc::detail::NineDigits(n, got);
        std::uint32_t rest = n;
        for (int i = 8; i >= 0; --i, rest /= 10) {
            if (got[i] != static_cast<char>('0' + rest % 10)) {
                std::printf("FAIL: %u gives %.9s\n", n, got);
                return 1;
            }
        }
    }
    std::printf("all 10^9 values written exactly\n");
    return 0;
}
