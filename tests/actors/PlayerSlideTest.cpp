// Sliding under a low obstacle as it scrolls past in a running world.

#include "tests/actors/PlayerTestRun.h"

using cowtest::CowTest;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct SlideCase {
    const char* name;
    bool slides;
    float releaseAt; // seconds after the start; the get-up takes 0.12 s more
    bool dies;
};

std::ostream& operator<<(std::ostream& out, const SlideCase& c)
{
    return out << c.name;
}

class CowSlideTest : public CowTest, public ::testing::WithParamInterface<SlideCase> {};

} // namespace

// A beam 300 wide, 170 to 250 above the ground line: over the standing cow's head sensor
// (159.5 to 194.5) and clear of its torso (up to 160). At 320 px/s it is over the head from
// about 0.36 s to 1.45 s.
TEST_P(CowSlideTest, GettingUpUnderALowObstacleKillsGettingUpAfterItDoesNot)
{
    const SlideCase& c = GetParam();
    block(ePhysicsObjectObstacle, 566.f, 210.f, 300.f, 80.f);
    if (c.slides) cow().slide();
    bool deadBeforeGettingUp = false;
    for (float t = 0.f; t < 2.5f; t += kFrame) {
        if (c.slides && cow().isSliding() && t >= c.releaseAt) cow().endSlide();
        step(kFrame);
        if (c.slides && t < c.releaseAt + 0.1f) deadBeforeGettingUp = deadBeforeGettingUp || cow().isDead();
    }
    EXPECT_EQ(cow().isDead(), c.dies);
    EXPECT_EQ(run().count("death:3"), c.dies ? 1u : 0u);
    EXPECT_FALSE(deadBeforeGettingUp) << "a sliding cow passes under; only getting up can kill";
}

INSTANTIATE_TEST_SUITE_P(Beam, CowSlideTest,
                         ::testing::Values(SlideCase{"RunningCowHitsIt", false, 0.f, true},
                                           SlideCase{"ReleasedUnderIt", true, 0.8f, true},
                                           SlideCase{"ReleasedAfterItPassed", true, 1.6f, false}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CowTest, SlideThatRunsOutUnderAnObstacleKillsWhenTheCowGetsUp)
{
    holdTheWorld();
    cow().slide();
    block(ePhysicsObjectObstacle, 275.f, 180.f, 30.f, 20.f); // over the head, for good
    step(kFrame);
    EXPECT_EQ(cow().mHeadContactCount, 1);
    advance(14.4f);
    EXPECT_FALSE(cow().isDead());
    advance(0.4f);
    EXPECT_TRUE(cow().isDead());
    EXPECT_EQ(run().count("death:3"), 1u);
    EXPECT_EQ(run().count("shake"), 1u);
}

TEST_F(CowTest, SmashingCowGetsUpUnderAnObstacleUnharmed)
{
    holdTheWorld();
    cow().slide();
    block(ePhysicsObjectObstacle, 275.f, 180.f, 30.f, 20.f);
    step(kFrame);
    cow().setSmashing(true);
    cow().endSlide();
    advance(0.3f);
    EXPECT_FALSE(cow().isDead());
}
