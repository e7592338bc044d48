// A short run of the randomized user, with a fixed seed; longer runs with any
// seed come from the random_user program.
#include <gtest/gtest.h>

#include "random_user.h"

namespace {

TEST(RandomUser, ThousandsOfActionsHoldEveryCheck) {
    constexpr std::uint64_t kSeed = 20261215;
    const RandomUserRun run = RunRandomUser(kSeed, 3000, false);
    EXPECT_EQ(run.failure, "") << "seed " << kSeed << ", action " << run.actions << ": " << run.lastAction
                               << "\nreplay: random_user " << kSeed << " " << run.actions + 1 << " --trace";
    EXPECT_GE(run.actions, 1000);  // the main window was not closed early
}

}  // namespace
