// The randomized user from the command line, on the offscreen platform:
//   random_user [SEED] [ACTIONS] [--trace]
// prints the seed and, on a failure, the failing action, so that the run can
// be replayed with the same seed (and --trace to see every action).
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/calc.h"
#include "random_user.h"
#include "shell/application/Application.h"

int main(int argc, char** argv) {
    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    long actions = 10000;
    bool trace = false;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else if (positional++ == 0) {
            seed = std::strtoull(argv[i], nullptr, 10);
        } else {
            actions = std::atol(argv[i]);
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    calc::InitFloatingPoint();
    int qtArgc = 1;
    shell::TApplication application(qtArgc, argv);
    std::printf("seed %llu, %ld actions\n", static_cast<unsigned long long>(seed), actions);
    std::fflush(stdout);
    const RandomUserRun run = RunRandomUser(seed, actions, trace);
    if (!run.failure.empty()) {
        std::printf("FAILED at action %ld (%s): %s\n", run.actions, run.lastAction.c_str(), run.failure.c_str());
        return 1;
    }
    std::printf("%ld actions, every check held\n", run.actions);
    return 0;
}
