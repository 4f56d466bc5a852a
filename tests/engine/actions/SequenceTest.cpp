/*
 * Tests actions that run one after another on a node along a single timeline. When a frame crosses
 * a boundary, the part that ends gets its last update and stop, instants on the boundary run, and
 * the next part starts with what is left of the frame. Event logs check the order of these steps
 * and positions check their timing, also for nested, reversed and cloned sequences. The rest
 * covers lists that are refused, a part that stops its own node, and frames that miss a boundary
 * through rounding.
 */
#include "engine/actions/Sequence.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class SequenceTest : public ActionTest {};

} // namespace

TEST_F(SequenceTest, MoveCallbackMoveFollowsTheTimelineOverUnevenFramesAndEndsExactly)
{
    int calls = 0;
    // A negative time marks that the callback has not run yet.
    float elapsedAtCall = -1.f;
    float elapsed = 0.f;
    node()->runAction(Sequence::create(MoveTo::create(1.f, Vec2(100.f, 0.f)), CallFunc::create([&] {
                                           ++calls;
                                           elapsedAtCall = elapsed;
                                       }),
                                       MoveTo::create(0.5f, Vec2(100.f, 50.f))));
    for (float dt : unevenFrames(2.f)) {
        // Added before the step, so the callback sees the time at the end of the frame that runs
        // it.
        elapsed += dt;
        step(dt);
        // Where the node should be after `elapsed` seconds.
        const float t = std::min(elapsed, 1.5f);
        // The second move covers 50 in 0.5 s, which is 100 a second. At 1.2 s, for example, the
        // node belongs at (100, 20).
        const Vec2 expected = t < 1.f ? Vec2(100.f * t, 0.f) : Vec2(100.f, 100.f * (t - 1.f));
        EXPECT_NEAR(node()->getPositionX(), expected.x, 2e-3f) << "after " << elapsed << " s";
        EXPECT_NEAR(node()->getPositionY(), expected.y, 2e-3f) << "after " << elapsed << " s";
        EXPECT_EQ(calls, elapsed >= 1.f ? 1 : 0) << "after " << elapsed << " s";
    }
    EXPECT_EQ(calls, 1);
    EXPECT_GE(elapsedAtCall, 1.f);
    EXPECT_LT(elapsedAtCall, 1.3f); // in the frame that crossed 1 s
    // The end is compared exactly, unlike the positions on the way.
    EXPECT_EQ(node()->getPosition(), Vec2(100.f, 50.f));
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, EachPartGetsItsOwnShareOfAFrame)
{
    struct Case {
        const char* name;
        std::vector<float> frames;
        EventLog expected;
    };
    // The parts last 0.2 s, no time and 0.3 s. A frame of 0.25 s leaves 0.05 s for "c", and 0.05 /
    // 0.3 = 0.1667. A frame that ends right on the boundary still runs "b" and starts "c" with an
    // update of 0, rather than leaving both to the next frame.
    const std::vector<Case> cases = {
        {"one frame spans everything",
         {0.6f},
         {"a:start", "a:1", "a:stop", "b:start", "b:1", "b:stop", "c:start", "c:1", "c:stop"}},
        {"a frame ends inside the last part",
         {0.25f},
         {"a:start", "a:1", "a:stop", "b:start", "b:1", "b:stop", "c:start", "c:0.1667"}},
        {"a frame lands exactly on the boundary",
         {0.1f, 0.1f},
         {"a:start", "a:0.5", "a:1", "a:stop", "b:start", "b:1", "b:stop", "c:start", "c:0"}},
        {"first step of zero time", {0.f, 0.1f}, {"a:start", "a:0", "a:0.5"}},
    };
    for (const Case& c : cases) {
        EventLog log;
        Node* target = Node::create();
        scene()->addChild(target);
        // Two probes and an instant share one log, so the order between parts is checked as well
        // as the order within each.
        target->runAction(Sequence::create(ProbeInterval::create(0.2f, "a", &log),
                                           ProbeInstant::create("b", &log),
                                           ProbeInterval::create(0.3f, "c", &log)));
        for (float dt : c.frames)
            step(dt);
        EXPECT_EQ(log, c.expected) << c.name;
        // The probes point to this case's log, so the target leaves the scene before the log is
        // destroyed.
        target->removeFromParent();
    }
}

TEST_F(SequenceTest, APartReadsItsStartStateOnlyWhenReached)
{
    node()->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)),
                                       MoveBy::create(0.5f, Vec2(0.f, 10.f)),
                                       MoveTo::create(0.5f, Vec2(0.f, 0.f))));
    step(0.75f);
    // The first move is complete and the second is halfway through its 0.5 s.
    EXPECT_NEAR(node()->getPositionX(), 10.f, 1e-5f);
    EXPECT_NEAR(node()->getPositionY(), 5.f, 1e-5f);
    step(0.5f); // into the move back: from (10, 10), a quarter of the way
    EXPECT_NEAR(node()->getPositionX(), 5.f, 1e-4f);
    EXPECT_NEAR(node()->getPositionY(), 5.f, 1e-4f);
    step(1.f);
    EXPECT_EQ(node()->getPosition(), Vec2(0.f, 0.f));
}

TEST_F(SequenceTest, OnlyInstantsRunOnceOnTheFirstStep)
{
    std::string order;
    node()->runAction(
        Sequence::create({CallFunc::create([&] { order += "a"; }), CallFunc::create([&] { order += "b"; }),
                          CallFunc::create([&] { order += "c"; })}));
    // The sequence has no length at all, so even a step of no time has to finish it.
    step(0.f);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
    step(0.1f, 3);
    EXPECT_EQ(order, "abc");
}

TEST_F(SequenceTest, NestedSequencesKeepTheirTiming)
{
    EventLog log;
    node()->runAction(Sequence::create(
        Sequence::create(ProbeInterval::create(0.1f, "a", &log), ProbeInstant::create("x", &log)),
        Sequence::create(ProbeInstant::create("y", &log), ProbeInterval::create(0.1f, "b", &log))));
    // This takes "a" to 0.05 / 0.1 = 0.5. The next step reaches 0.15 s: it ends "a" at 0.1 s, runs
    // "x" and "y" on that same boundary across the two inner sequences, and leaves 0.05 s for "b".
    step(0.05f);
    step(0.1f);
    EXPECT_EQ(log, (EventLog{"a:start", "a:0.5", "a:1", "a:stop", "x:start", "x:1", "x:stop", "y:start",
                             "y:1", "y:stop", "b:start", "b:0.5"}));
    log.clear();
    step(0.1f);
    EXPECT_EQ(log, (EventLog{"b:1", "b:stop"}));
}

TEST_F(SequenceTest, ReverseUndoesTheMovesInReverseOrder)
{
    Sequence* forward = Sequence::create(MoveBy::create(1.f, Vec2(30.f, 0.f)), DelayTime::create(0.2f),
                                         MoveBy::create(0.5f, Vec2(0.f, -12.f)));
    Sequence* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    // The delay counts in both directions: 1 + 0.2 + 0.5 = 1.7 s.
    EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());
    node()->setPosition(5.f, 7.f);
    node()->runAction(Sequence::create(forward, backward));
    step(1.7f);
    // The whole forward half is done: (5 + 30, 7 - 12) = (35, -5).
    EXPECT_NEAR(node()->getPositionX(), 35.f, 1e-4f);
    EXPECT_NEAR(node()->getPositionY(), -5.f, 1e-4f);
    step(0.25f); // half of the reversed vertical move comes first
    EXPECT_NEAR(node()->getPositionX(), 35.f, 1e-4f);
    // 0.25 s of the 0.5 s move gives back 6 of the 12: -5 + 6 = 1.
    EXPECT_NEAR(node()->getPositionY(), 1.f, 1e-4f);
    // More than the 1.45 s that remain, so the node must be back at its start.
    step(2.f);
    EXPECT_NEAR(node()->getPositionX(), 5.f, 1e-4f);
    EXPECT_NEAR(node()->getPositionY(), 7.f, 1e-4f);
}

TEST_F(SequenceTest, ACloneRunsOnItsOwn)
{
    int calls = 0;
    Sequence* original =
        Sequence::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), CallFunc::create([&] { ++calls; }));
    Node* other = Node::create();
    scene()->addChild(other);
    node()->runAction(original);
    other->runAction(original->clone());
    step(0.25f);
    step(0.5f);
    // Both callbacks hold a reference to the same counter, so one call from the original and one
    // from the clone make 2.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node()->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(other->getPosition(), Vec2(10.f, 0.f));
}

TEST_F(SequenceTest, NullEntriesAreSkippedAndEmptyOrEndlessListsAreRefused)
{
    // A null at the end of the list is skipped and does not count as a part.
    Sequence* withTerminator = Sequence::create(DelayTime::create(1.f), DelayTime::create(0.5f), nullptr);
    ASSERT_NE(withTerminator, nullptr);
    EXPECT_EQ(withTerminator->getActionCount(), 2u);
    EXPECT_FLOAT_EQ(withTerminator->getDuration(), 1.5f);
    EXPECT_EQ(Sequence::create({nullptr}), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    // A part that goes on for ever would leave the sequence without an end, so the whole list is
    // refused.
    EXPECT_EQ(Sequence::create(DelayTime::create(1.f), RepeatForever::create(RotateBy::create(1.f, 90.f))),
              nullptr);
}

// A part that stops its node's actions ends the sequence after the current frame's step;
// what the rest of that frame reaches still runs, as the frame's time had already passed.
TEST_F(SequenceTest, APartThatStopsTheNodesActionsEndsTheSequenceSafely)
{
    int after = 0;
    node()->runAction(Sequence::create(
        MoveBy::create(0.1f, Vec2(10.f, 0.f)), CallFunc::create([this] { node()->stopAllActions(); }),
        MoveBy::create(0.1f, Vec2(10.f, 0.f)), CallFunc::create([&] { ++after; })));
    // A second action on the same node shows that stopping reaches more than the sequence itself.
    node()->runAction(RotateBy::create(1.f, 90.f));
    step(0.15f);
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
    // The first move gives 10. After the callback, the remaining 0.05 s still moves the node by
    // half of the next 10.
    EXPECT_NEAR(node()->getPositionX(), 15.f, 1e-4f);
    const float rotation = node()->getRotation();
    step(0.2f, 3);
    EXPECT_NEAR(node()->getPositionX(), 15.f, 1e-4f);
    EXPECT_EQ(node()->getRotation(), rotation);
    // The last callback lies at 0.2 s, beyond the frame in which the sequence was stopped.
    EXPECT_EQ(after, 0);
}

TEST_F(SequenceTest, FramesThatAddUpToABoundaryMeetItDespiteRounding)
{
    // Ten frames of 0.15 s, summed in floats, fall a little short of 1.5.
    volatile float sum = 0.f;
    // Being volatile, the sum is rounded to float at each addition instead of being folded or kept
    // in higher precision. The assertion below makes sure the shortfall this test depends on
    // really occurs.
    for (int i = 0; i < 10; ++i)
        sum = sum + 0.15f;
    ASSERT_LT(sum, 1.5f);
    int calls = 0;
    EventLog log;
    node()->runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([&] { ++calls; }),
                                       ProbeInterval::create(0.2f, "p", &log)));
    step(0.15f, 10);
    EXPECT_EQ(calls, 1);
    // The boundary counts as reached although the sum is a little short of it, and the last part
    // begins at 0, not below it.
    EXPECT_EQ(log, (EventLog{"p:start", "p:0"}));
    step(0.f); // a frame of no time neither goes back nor repeats the call
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log, (EventLog{"p:start", "p:0", "p:0"}));
    step(0.1f, 2);
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}
