/*
 * Tests that timed actions move a ProgressTimer's percentage evenly over time and land exactly on
 * the end value. The fixture puts a fresh timer in the scene before each test; the tests then run
 * an action on it, advance time with step() and read the percentage back. The plain node() serves
 * as a target of another kind.
 */
#include "engine/actions/DelayTime.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class ProgressActionTest : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        mRing = ProgressTimer::create(Sprite::create());
        ASSERT_NE(mRing, nullptr);
        scene()->addChild(mRing);
    }
    ProgressTimer* ring() { return mRing; }

private:
    ProgressTimer* mRing = nullptr;
};

} // namespace

TEST_F(ProgressActionTest, FromToFillsTheRingOverThePowerUpsTime)
{
    ring()->setPercentage(100.f); // a ring starts full; using the power-up refills it from 0
    ring()->runAction(ProgressFromTo::create(8.f, 0.f, 100.f));
    // A step of no time is enough to replace the 100 set above with the start value.
    step(0.f);
    EXPECT_FLOAT_EQ(ring()->getPercentage(), 0.f);
    step(2.f);
    EXPECT_NEAR(ring()->getPercentage(), 25.f, 1e-4f);
    for (float dt : unevenFrames(6.f))
        step(dt);
    EXPECT_EQ(ring()->getPercentage(), 100.f);
    EXPECT_EQ(ring()->numberOfRunningActions(), 0u);
}

TEST_F(ProgressActionTest, ProgressToStartsFromTheCurrentValue)
{
    ring()->setPercentage(40.f);
    ring()->runAction(Sequence::create(DelayTime::create(0.5f), ProgressTo::create(1.f, 90.f)));
    ring()->setPercentage(60.f); // changed before the sequence reaches it
    step(0.5f);
    step(0.5f);
    // The start value is read after the delay, so it is 60 and not 40: halfway to 90 gives 60 + 30
    // / 2 = 75.
    EXPECT_NEAR(ring()->getPercentage(), 75.f, 1e-4f);
    step(0.5f);
    EXPECT_EQ(ring()->getPercentage(), 90.f);
}

TEST_F(ProgressActionTest, ReverseEmptiesAgainAndOtherTargetsAreIgnored)
{
    ProgressFromTo* fill = ProgressFromTo::create(1.f, 10.f, 70.f);
    ring()->runAction(fill->reverse());
    step(0.5f);
    // Reversed, the ring runs from 70 down to 10, so 40 is the midpoint.
    EXPECT_NEAR(ring()->getPercentage(), 40.f, 1e-4f);
    step(0.5f);
    EXPECT_EQ(ring()->getPercentage(), 10.f);

    node()->runAction(
        Sequence::create(ProgressTo::create(0.1f, 50.f), ProgressFromTo::create(0.1f, 0.f, 1.f)));
    // Three frames make 0.3 s, longer than both parts together, so the sequence has to finish here
    // too.
    step(0.1f, 3);
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}
