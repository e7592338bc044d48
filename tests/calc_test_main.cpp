// The calculation tests' main: every test starts and ends in the program's
// floating-point environment, also when an assertion ends it early.
#include <gtest/gtest.h>

#include "calc/fpenv.h"

namespace {

class FreshFloatingPoint : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { calc::ResetFloatingPoint(); }
    void OnTestEnd(const ::testing::TestInfo&) override { calc::ResetFloatingPoint(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFloatingPoint);
    return RUN_ALL_TESTS();
}
