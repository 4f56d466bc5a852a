// The farmer's plane: its two paths across the view, its engine sound started when it comes
// in and stopped exactly once however it goes, and its shouts.

#include "Classes/actors/EnemyPlane.h"
#include "tests/actors/PlayerTestRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

using cowtest::CowTest;

namespace {

// 60 steps make one second, so the step counts below read as time: 180 steps are 3 s.
constexpr float kFrame = 1.f / 60.f;

class EnemyPlaneTest : public CowTest {
protected:
    void SetUp() override
    {
        CowTest::SetUp();
        cowtest::addFrames("farmer_fly_", 6, 200.f, 120.f);
    }
    // A plane in the run at y 3000, held by the test as well.
    EnemyPlane* launch()
    {
        EnemyPlane* plane = EnemyPlane::create(&run(), 3000.f);
        if (!plane) return nullptr;
        // The extra reference keeps the plane readable after it leaves the run and lets a test
        // decide when the destructor runs. Pair each launch with a release.
        plane->retain();
        run().addChild(plane, 10);
        return plane;
    }
    std::size_t stops() { return audio().callsNamed("stopEffect").size(); }
};

} // namespace

TEST_F(EnemyPlaneTest, EitherPathStartsOutsideTheViewSoundsOnceAndEndsWithTheEngineStopped)
{
    bool seen[2] = {false, false};
    for (long seed = 1; seed < 40 && !(seen[0] && seen[1]); ++seed) {
        // The path is drawn at random when the plane is created, so seeding comes first. Seeds are
        // tried until both sides have come up; a repeated side is thrown away.
        srand48(seed);
        EnemyPlane* plane = launch();
        ASSERT_NE(plane, nullptr);
        const bool fromRight = plane->isFromRight();
        if (seen[fromRight ? 1 : 0]) {
            plane->destroy(true);
            plane->release();
            continue;
        }
        seen[fromRight ? 1 : 0] = true;
        const float x = plane->getPositionX();
        EXPECT_TRUE(fromRight ? x >= 800.f : x <= 0.f) << x;
        EXPECT_EQ(plane->getSprite()->isFlipX(), fromRight);
        // The sound counts run on across both passes of the loop, so each check compares with a
        // value taken beforehand.
        const std::size_t engines = effectsPlayed("plane.ogg");
        auto shouts = [&] {
            return effectsPlayed("farmer_run_as_fast.ogg") + effectsPlayed("farmer_yeah_ha.ogg");
        };
        const std::size_t shoutsBefore = shouts();
        const std::size_t stopsBefore = stops();
        step(kFrame, 60);
        EXPECT_FLOAT_EQ(plane->getPositionX(), x) << "it waits 2 s before it comes";
        // 125 steps so far, about 2.08 s, just past the 2 s wait.
        step(kFrame, 65);
        EXPECT_TRUE(plane->isEngineSoundPlaying());
        EXPECT_EQ(effectsPlayed("plane.ogg"), engines + 1);
        step(kFrame, 180);
        EXPECT_EQ(shouts(), shoutsBefore + 1);
        step(kFrame, 60 * 12);
        EXPECT_EQ(plane->getParent(), nullptr) << "the end of its path takes it away";
        EXPECT_FALSE(plane->isEngineSoundPlaying());
        EXPECT_EQ(plane->getBody(), nullptr);
        EXPECT_EQ(stops(), stopsBefore + 1);
        plane->release();
        EXPECT_EQ(stops(), stopsBefore + 1) << "the destructor stops nothing more";
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(EnemyPlaneTest, APlaneDestroyedBeforeItComesStartsAndStopsNothing)
{
    EnemyPlane* plane = launch();
    ASSERT_NE(plane, nullptr);
    step(kFrame, 30);
    plane->destroy(true);
    // 0.5 s before the destroy plus over 3 s after it goes well past the 2 s entry, so a start
    // timer left running would be heard.
    step(kFrame, 200);
    plane->release();
    EXPECT_EQ(effectsPlayed("plane.ogg"), 0u);
    EXPECT_EQ(stops(), 0u);
}

TEST_F(EnemyPlaneTest, APlaneTakenAwayInFlightStopsItsEngineOnce)
{
    EnemyPlane* plane = launch();
    ASSERT_NE(plane, nullptr);
    step(kFrame, 150);
    ASSERT_TRUE(plane->isEngineSoundPlaying());
    plane->destroy(true);
    // Taken away early, the plane leaves its engine sound to the destructor, which runs at the
    // release below. At the end of its path the stop comes before the release instead.
    EXPECT_EQ(stops(), 0u);
    plane->release();
    EXPECT_EQ(stops(), 1u);
    EXPECT_TRUE(logs().contains("~EnemyPlane stopEffect"));
}
