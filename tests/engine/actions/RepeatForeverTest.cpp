/*
 * Tests an action that starts its inner action again as soon as it ends and goes on until it is
 * stopped. A probe writes its events to a log, which shows where the surplus of a frame goes.
 * Moves and turns are compared with values worked out from the elapsed time, so drift over many
 * frames would show.
 */
#include "engine/actions/RepeatForever.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "tests/engine/actions/ActionTestSupport.h"

#include <cmath>

using namespace engine;
using namespace engine::testing;

namespace {

class RepeatForeverTest : public ActionTest {};

} // namespace

TEST_F(RepeatForeverTest, SurplusTimeGoesToTheNextRepetition)
{
    EventLog log;
    node()->runAction(RepeatForever::create(ProbeInterval::create(0.25f, "p", &log)));
    step(0.3f);
    // 0.3 s is one repetition of 0.25 s plus 0.05 s, and 0.05 / 0.25 = 0.2.
    EXPECT_EQ(log, (EventLog{"p:start", "p:1", "p:stop", "p:start", "p:0.2"}));
    log.clear();
    step(0.5f); // 0.05 + 0.5 = 0.55: two more ends, then 0.05 into the next
    EXPECT_EQ(log, (EventLog{"p:1", "p:stop", "p:start", "p:1", "p:stop", "p:start", "p:0.2"}));
}

TEST_F(RepeatForeverTest, ARotationKeepsItsPhaseOverThousandsOfFrames)
{
    // A windmill: a full turn every 3 s.
    node()->runAction(RepeatForever::create(RotateBy::create(3.f, 360.f)));
    const float dt = 1.f / 60.f;
    const int frames = 20000;
    step(dt, frames);
    // Widening the float dt itself keeps the rounding of 1/60 out of the comparison. The angle is
    // not wrapped at 360: about 333.3 s at 120 degrees a second gives about 40000.
    const double seconds = static_cast<double>(dt) * frames;
    const double expected = 360.0 * seconds / 3.0;
    EXPECT_NEAR(node()->getRotation(), expected, 0.01);
}

TEST_F(RepeatForeverTest, ABobbingSequenceStaysInPhaseOverUnevenFrames)
{
    // Up 15 in 0.3 s, down again in 0.3 s, for ever.
    node()->setPosition(0.f, 100.f);
    node()->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.3f, Vec2(0.f, 15.f)), MoveBy::create(0.3f, Vec2(0.f, -15.f)))));
    double elapsed = 0.0;
    const std::vector<float> frames = unevenFrames(300.f);
    for (float dt : frames) {
        step(dt);
        elapsed += dt;
    }
    const double phase = std::fmod(elapsed, 0.6);
    // The speed is 15 / 0.3 = 50 a second. At phase 0.45, for example, the node is on its way down
    // at 100 + 15 - 50 * 0.15 = 107.5.
    const double expected = 100.0 + (phase < 0.3 ? 50.0 * phase : 15.0 - 50.0 * (phase - 0.3));
    EXPECT_NEAR(node()->getPositionY(), expected, 0.01) << frames.size() << " frames";
}

TEST_F(RepeatForeverTest, NeverFinishesUntilStopped)
{
    auto* forever = RepeatForever::create(MoveBy::create(0.1f, Vec2(1.f, 0.f)));
    node()->runAction(forever);
    step(1.f);
    EXPECT_EQ(node()->numberOfRunningActions(), 1u);
    // Ten repetitions of 0.1 s, each adding 1 to where the last one ended.
    EXPECT_NEAR(node()->getPositionX(), 10.f, 1e-4f);
    node()->stopAction(forever);
    step(1.f);
    EXPECT_NEAR(node()->getPositionX(), 10.f, 1e-4f);
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(RepeatForeverTest, CloneAndReverseRepeatTheirOwnCopies)
{
    auto* forever = RepeatForever::create(RotateBy::create(1.f, 90.f));
    auto* copy = forever->clone();
    auto* back = forever->reverse();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(back, nullptr);
    // A shared inner action would mix the progress of two runs.
    EXPECT_NE(copy->getInnerAction(), forever->getInnerAction());
    node()->runAction(back);
    step(0.5f);
    EXPECT_NEAR(node()->getRotation(), -45.f, 1e-4f);
}

TEST_F(RepeatForeverTest, AnInnerActionOfNoLengthWithinTheToleranceDoesNotHang)
{
    node()->runAction(RepeatForever::create(DelayTime::create(1e-7f)));
    // One frame has room for more than 100,000 repetitions of 1e-7 s.
    step(1.f / 60.f, 3); // returns
    EXPECT_EQ(node()->numberOfRunningActions(), 1u);
}
