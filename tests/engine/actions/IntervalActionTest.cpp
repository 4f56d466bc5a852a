/*
 * Runs the timed actions that move, scale, turn, hide and delay a node, and checks the node's
 * state partway and at the end. Each test sets a starting pose, runs one or more actions on the
 * shared node and steps the clock, sometimes in uneven steps. Relative actions must undo
 * themselves when reversed and add up when run together, while absolute ones must land exactly on
 * their target. MoveOnlyY shows that MoveBy can be subclassed using just its protected start
 * position and offset.
 */
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ReverseTime.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Speed.h"
#include "tests/engine/actions/ActionTestSupport.h"

#include <functional>

using namespace engine;
using namespace engine::testing;

namespace {

// A move that leaves x alone, built on MoveBy's start position and offset.
class MoveOnlyY : public MoveBy {
public:
    static MoveOnlyY* create(float duration, const Vec2& delta)
    {
        // The inherited initialiser is enough, as this class adds no settings of its own.
        return createAutoreleasedWith<MoveOnlyY>(&MoveOnlyY::initWithDuration, duration, delta);
    }
    void update(float t) override
    {
        // The position is worked out from the start each time, not added to the last one, so steps
        // of different length can't build up an error. x is never written, which leaves it free
        // for other actions.
        if (mTarget) mTarget->setPositionY(mStartPosition.y + mPositionDelta.y * t);
    }
    // The copy gets the duration and offset but no start position, so it can run on a different
    // node.
    MoveOnlyY* clone() const override { return create(mDuration, mPositionDelta); }
};

class IntervalActionTest : public ActionTest {
protected:
    struct State {
        Vec2 position;
        float scaleX, scaleY, rotation;
    };
    State state() const
    {
        // node() isn't const, so constness is cast away here. The node is just read.
        Node* n = const_cast<IntervalActionTest*>(this)->node();
        return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation()};
    }
};

} // namespace

TEST_F(IntervalActionTest, ReverseReturnsToTheStart)
{
    struct Case {
        const char* name;
        // Each case stores a way to make its action, not the action itself. Newly created objects
        // belong to the pool, and the steps of an earlier case would already have released them.
        std::function<FiniteTimeAction*()> make;
    };
    const std::vector<Case> cases = {
        {"move by", [] { return MoveBy::create(0.7f, Vec2(33.f, -12.5f)); }},
        {"jump by", [] { return JumpBy::create(0.7f, Vec2(40.f, 5.f), 30.f, 3); }},
        {"scale by", [] { return ScaleBy::create(0.7f, 2.5f, 0.4f); }},
        {"rotate by", [] { return RotateBy::create(0.7f, -270.f); }},
        {"sequence of all",
         [] {
             return Sequence::create(MoveBy::create(0.3f, Vec2(5.f, 5.f)), ScaleBy::create(0.2f, 3.f),
                                     RotateBy::create(0.4f, 45.f));
         }},
    };
    for (const Case& c : cases) {
        node()->setPosition(10.f, 20.f);
        // Starting from 1.5 shows that scaling multiplies. x goes to 1.5 * 2.5 = 3.75 and must
        // come back by dividing by 2.5.
        node()->setScale(1.5f);
        node()->setRotation(30.f);
        FiniteTimeAction* forward = c.make();
        FiniteTimeAction* backward = forward->reverse();
        ASSERT_NE(backward, nullptr) << c.name;
        node()->runAction(Sequence::create(forward, backward));
        // The longest case, the sequence, takes 0.9 s each way, so 2 s is enough for all of them.
        for (float dt : unevenFrames(2.f))
            step(dt);
        const State s = state();
        EXPECT_NEAR(s.position.x, 10.f, 1e-3f) << c.name;
        EXPECT_NEAR(s.position.y, 20.f, 1e-3f) << c.name;
        EXPECT_NEAR(s.scaleX, 1.5f, 1e-5f) << c.name;
        EXPECT_NEAR(s.scaleY, 1.5f, 1e-5f) << c.name;
        EXPECT_NEAR(s.rotation, 30.f, 1e-3f) << c.name;
    }
}

TEST_F(IntervalActionTest, AbsoluteActionsEndExactlyOnTheirTargetOverUnevenFrames)
{
    node()->setPosition(3.3f, 7.7f);
    node()->runAction(MoveTo::create(0.9f, Vec2(123.4f, -56.7f)));
    node()->runAction(ScaleTo::create(0.6f, 0.3f, 1.7f));
    node()->runAction(RotateTo::create(0.5f, 33.3f));
    for (float dt : unevenFrames(1.f))
        step(dt);
    // Exact comparison is meant here: start plus difference can miss the target by a rounding
    // error, so the final value has to come out as the target itself.
    EXPECT_EQ(node()->getPosition(), Vec2(123.4f, -56.7f));
    EXPECT_EQ(node()->getScaleX(), 0.3f);
    EXPECT_EQ(node()->getScaleY(), 1.7f);
    EXPECT_EQ(node()->getRotation(), 33.3f);
}

TEST_F(IntervalActionTest, RotateToTakesTheShortWayRound)
{
    struct Case {
        float from, to, halfway;
    };
    // Halfway values are not wrapped. 350 to 10 turns by +20 and passes 360, while 0 to 270 turns
    // by -90 and passes -45. A tie of 180 degrees goes the positive way. From 90 to -630 is the
    // same direction, so nothing turns.
    const Case cases[] = {
        {0.f, 90.f, 45.f},  {0.f, 270.f, -45.f},  {350.f, 10.f, 360.f},    {10.f, 350.f, 0.f},
        {0.f, 180.f, 90.f}, {720.f, 90.f, 765.f}, {-170.f, 170.f, -180.f}, {90.f, -630.f, 90.f},
    };
    for (const Case& c : cases) {
        node()->setRotation(c.from);
        node()->runAction(RotateTo::create(1.f, c.to));
        step(0.5f);
        EXPECT_NEAR(node()->getRotation(), c.halfway, 1e-3f) << c.from << " -> " << c.to;
        step(0.5f);
        // The end value is the angle that was asked for, even where the turn arrived at an equal
        // one: 0 to 270 gets to -90 but must read 270.
        EXPECT_EQ(node()->getRotation(), c.to) << c.from << " -> " << c.to;
    }
}

TEST_F(IntervalActionTest, JumpByHopsAndLands)
{
    node()->runAction(JumpBy::create(1.f, Vec2(100.f, 0.f), 40.f, 2));
    step(0.25f); // top of the first hop
    EXPECT_NEAR(node()->getPositionX(), 25.f, 1e-4f);
    EXPECT_NEAR(node()->getPositionY(), 40.f, 1e-4f);
    step(0.25f); // on the ground between hops
    EXPECT_NEAR(node()->getPositionY(), 0.f, 1e-4f);
    step(0.5f);
    EXPECT_EQ(node()->getPosition(), Vec2(100.f, 0.f));

    node()->setPosition(0.f, 0.f);
    node()->runAction(JumpTo::create(0.5f, Vec2(-20.f, 10.f), 15.f, 1));
    step(0.25f);
    // Halfway along, the straight line from 0 to 10 is at 5, and the single hop adds its full
    // height of 15.
    EXPECT_NEAR(node()->getPositionY(), 5.f + 15.f, 1e-4f);
    step(0.25f);
    EXPECT_EQ(node()->getPosition(), Vec2(-20.f, 10.f));
}

TEST_F(IntervalActionTest, BlinkTogglesAndRestoresVisibility)
{
    // Each blink takes 0.5 s, hidden for the first half and visible for the second. The samples
    // fall at 0.1, 0.3 and 0.6 s and at the end.
    node()->runAction(Blink::create(1.f, 2));
    step(0.1f); // first half of the first blink: hidden
    EXPECT_FALSE(node()->isVisible());
    step(0.2f);
    EXPECT_TRUE(node()->isVisible());
    step(0.3f);
    EXPECT_FALSE(node()->isVisible());
    step(0.4f);
    EXPECT_TRUE(node()->isVisible());

    // A node that was hidden before must be hidden afterwards too, so the end can't simply switch
    // it on.
    node()->setVisible(false);
    node()->runAction(Blink::create(0.5f, 3));
    step(0.6f);
    EXPECT_FALSE(node()->isVisible());
}

TEST_F(IntervalActionTest, SpeedScalesTheInnerActionsTime)
{
    Speed* fast = Speed::create(MoveBy::create(1.f, Vec2(10.f, 0.f)), 2.f);
    node()->runAction(fast);
    step(0.25f);
    EXPECT_NEAR(node()->getPositionX(), 5.f, 1e-4f);
    // The new factor applies to the time still to come. So far the move has used 0.25 * 2 = 0.5 s
    // of its own time, and the next step adds 0.5 * 0.5 = 0.25 s, giving x = 7.5.
    fast->setSpeed(0.5f);
    step(0.5f);
    EXPECT_NEAR(node()->getPositionX(), 7.5f, 1e-4f);
    EXPECT_EQ(node()->numberOfRunningActions(), 1u);
    step(1.f);
    EXPECT_EQ(node()->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, ReverseTimePlaysAnAbsoluteMoveBackwards)
{
    node()->setPosition(0.f, 0.f);
    node()->runAction(ReverseTime::create(MoveTo::create(1.f, Vec2(100.f, 0.f))));
    // At 0.25 s the inner move is shown as it would be at 0.75 s. It still takes its start from
    // the node, so it ends where the node began.
    step(0.25f);
    EXPECT_NEAR(node()->getPositionX(), 75.f, 1e-4f);
    step(0.75f);
    EXPECT_NEAR(node()->getPositionX(), 0.f, 1e-4f);
}

TEST_F(IntervalActionTest, ClonesKeepTheirSettingsAndDoNotShareState)
{
    MoveBy* move = MoveBy::create(0.5f, Vec2(4.f, 2.f));
    MoveBy* copy = move->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, move);
    EXPECT_EQ(copy->getPositionDelta(), Vec2(4.f, 2.f));
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    Node* other = Node::create();
    scene()->addChild(other);
    other->setPosition(100.f, 100.f);
    node()->runAction(move);
    other->runAction(copy);
    step(0.5f);
    // The two end points differ because each action takes the start position of its own node. A
    // shared start would send one of them to the wrong place.
    EXPECT_EQ(node()->getPosition(), Vec2(4.f, 2.f));
    EXPECT_EQ(other->getPosition(), Vec2(104.f, 102.f));
}

TEST_F(IntervalActionTest, MoveByCanBeSpecialisedThroughItsStartAndOffset)
{
    node()->setPosition(50.f, 10.f);
    node()->runAction(Sequence::create(MoveOnlyY::create(0.55f, Vec2(99.f, 30.f)), DelayTime::create(0.1f)));
    node()->runAction(MoveBy::create(0.5f, Vec2(-20.f, 0.f))); // something else moves x
    // This is half of 0.55 s, so y has covered half of its 30: 10 + 15 = 25.
    step(0.275f);
    EXPECT_NEAR(node()->getPositionY(), 25.f, 1e-4f);
    step(0.5f);
    // Just the -20 of the other move reaches x. The 99 in the offset of MoveOnlyY has no effect.
    EXPECT_NEAR(node()->getPositionX(), 30.f, 1e-4f);
    EXPECT_NEAR(node()->getPositionY(), 40.f, 1e-4f);
    MoveOnlyY* copy = MoveOnlyY::create(0.55f, Vec2(0.f, 30.f))->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPositionDelta(), Vec2(0.f, 30.f));
}

TEST_F(IntervalActionTest, TwoRelativeMovesOnOneNodeAddUp)
{
    node()->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    node()->runAction(MoveBy::create(0.5f, Vec2(0.f, 50.f)));
    node()->runAction(JumpBy::create(1.f, Vec2(10.f, 0.f), 20.f, 1));
    step(0.5f);
    // x is 50 from the first move plus 5 from the jump. y is 50 from the finished second move plus
    // 20 at the top of the hop. This works if each action adds its own change to the current
    // position. Writing start plus offset, as MoveOnlyY does for y, would wipe out the others.
    EXPECT_NEAR(node()->getPositionX(), 55.f, 1e-4f);
    EXPECT_NEAR(node()->getPositionY(), 70.f, 1e-4f);
    for (float dt : unevenFrames(0.6f))
        step(dt);
    EXPECT_NEAR(node()->getPositionX(), 110.f, 1e-4f);
    EXPECT_NEAR(node()->getPositionY(), 50.f, 1e-4f);
}
