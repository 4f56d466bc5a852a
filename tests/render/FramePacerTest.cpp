#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace desktop {
namespace {

// A loop on a simulated display: each swap returns at the display's next refresh; the loop
// then waits as the pacer says. Returns the frames started in `seconds`.
int framesIn(double seconds, double refreshHz, double drawTime)
{
    FramePacer pacer(1.0 / 60.0);
    const double refresh = 1.0 / refreshHz;
    double now = 0.0;
    int frames = 0;
    while (now < seconds) {
        pacer.startFrame(now);
        ++frames;
        now += drawTime;
        now = std::ceil(now / refresh - 1e-9) * refresh; // vsync: the swap waits for the refresh
        now += pacer.timeUntilNextFrame(now);
    }
    return frames;
}

TEST(FramePacerTest, KeepsSixtyFramesASecondOnFastDisplays)
{
    for (double hz : {60.0, 120.0, 144.0, 165.0, 240.0}) {
        int frames = framesIn(10.0, hz, 0.002);
        EXPECT_NEAR(frames, 600, 6) << hz << " Hz";
    }
}

TEST(FramePacerTest, FrameTimesFollowTheClockAndAreCapped)
{
    FramePacer pacer(0.02);
    EXPECT_DOUBLE_EQ(pacer.startFrame(5.0), 0.02); // the first frame
    EXPECT_NEAR(pacer.timeUntilNextFrame(5.0), 0.02, 1e-12);
    EXPECT_NEAR(pacer.timeUntilNextFrame(5.015), 0.005, 1e-12);
    EXPECT_NEAR(pacer.startFrame(5.021), 0.021, 1e-12);
    // A start 1 ms late keeps the plan: the next frame is due at 5.04, not 5.041.
    EXPECT_NEAR(pacer.timeUntilNextFrame(5.021), 0.019, 1e-12);
    // A long stall: the time is capped and the plan starts afresh instead of rushing.
    EXPECT_DOUBLE_EQ(pacer.startFrame(9.0), FramePacer::kMaxFrameTime);
    EXPECT_NEAR(pacer.timeUntilNextFrame(9.0), 0.02, 1e-12);
    pacer.restart();
    EXPECT_DOUBLE_EQ(pacer.startFrame(20.0), 0.02);
}

TEST(FramePacerTest, AnIntervalOfZeroOrLessIsIgnored)
{
    FramePacer pacer(0.0);
    EXPECT_DOUBLE_EQ(pacer.getInterval(), 1.0 / 60.0);
    pacer.setInterval(-1.0);
    EXPECT_DOUBLE_EQ(pacer.getInterval(), 1.0 / 60.0);
    pacer.setInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(pacer.getInterval(), 1.0 / 30.0);
}

} // namespace
} // namespace desktop
