// A randomized user of the real windows: seeded random actions through the
// event path of the main window and both dialogs, each followed by checks.
#pragma once

#include <cstdint>
#include <string>

struct RandomUserRun {
    long actions = 0;     // actions done
    std::string failure;  // empty when every check held
    std::string lastAction;
};

// Needs the application object; makes the three windows and destroys them
// again. With `trace`, prints each action before it is done.
RandomUserRun RunRandomUser(std::uint64_t seed, long actions, bool trace);
