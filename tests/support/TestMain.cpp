#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on log lines through callbacks; keep the console quiet unless asked.
    if (!std::getenv("SKYSTRIKE_TEST_LOG")) engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    return RUN_ALL_TESTS();
}
