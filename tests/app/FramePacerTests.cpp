/*
 * Checks how FramePacer derives a frame's length from the target rate and vsync, and bounds the
 * time between frames.
 */
#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

namespace {

using engine::FramePacer;

TEST(FramePacer, FrameSecondsFollowTheTargetRateUnlessVsyncPaces) {
    // Targets of 0 or less fall back to 60 a second, and 100000 is held to 1000.
    struct Case {
        int target;
        bool vsync;
        double seconds;
    } cases[] = {
        {-1, true, 0.0}, {-1, false, 1.0 / 60.0}, {0, false, 1.0 / 60.0}, {30, false, 1.0 / 30.0},
        {30, true, 0.0}, {120, false, 1.0 / 120.0}, {100000, false, 1.0 / 1000.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(FramePacer::FrameSeconds(c.target, c.vsync), c.seconds) << c.target << " " << c.vsync;
    }
}

TEST(FramePacer, DeltasAreClampedAndStartFromATypicalFrame) {
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.NextDelta(0.1), 1.0 / 60.0);
    const double d = pacer.NextDelta(0.1);
    EXPECT_GE(d, 0.0);
    EXPECT_LE(d, 0.1);
    // An upper bound of 0 leaves only one possible result, whatever the clock says.
    EXPECT_DOUBLE_EQ(pacer.NextDelta(0.0), 0.0);
    pacer.Reset();
    EXPECT_DOUBLE_EQ(pacer.NextDelta(0.1), 1.0 / 60.0);
}

}  // namespace
