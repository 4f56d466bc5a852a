/*
 * Tests an action that runs its inner action a given number of times and then finishes. Each
 * repetition must get its final update and stop before the next one starts, even when one frame
 * covers several of them. Event logs check that order, while call counts and positions check that
 * no repetition is lost or added. The remaining tests cover instants, a count of zero, clones,
 * reversal and a missing inner action.
 */
#include "engine/actions/Repeat.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "tests/engine/actions/ActionTestSupport.h"

#include <cmath>

using namespace engine;
using namespace engine::testing;

namespace {

class RepeatTest : public ActionTest {};

} // namespace

TEST_F(RepeatTest, EveryRepetitionEndsWithUpdateOneBeforeTheNextStarts)
{
    struct Case {
        const char* name;
        std::vector<float> frames;
        EventLog expected;
    };
    // With repetitions of 0.25 s, a frame of 0.6 s ends two and leaves 0.1 s for the third: 0.1 /
    // 0.25 = 0.4. Three small frames make 0.3 s, so the second repetition stands at 0.05 / 0.25 =
    // 0.2.
    const std::vector<Case> cases = {
        {"a frame spans two boundaries",
         {0.6f},
         {"p:start", "p:1", "p:stop", "p:start", "p:1", "p:stop", "p:start", "p:0.4"}},
        {"the last repetition ends with the repeat",
         {0.6f, 0.2f},
         {"p:start", "p:1", "p:stop", "p:start", "p:1", "p:stop", "p:start", "p:0.4", "p:1", "p:stop"}},
        {"one frame spans the whole repeat",
         {5.f},
         {"p:start", "p:1", "p:stop", "p:start", "p:1", "p:stop", "p:start", "p:1", "p:stop"}},
        {"small frames",
         {0.1f, 0.1f, 0.1f},
         {"p:start", "p:0.4", "p:0.8", "p:1", "p:stop", "p:start", "p:0.2"}},
    };
    for (const Case& c : cases) {
        EventLog log;
        Node* target = Node::create();
        scene()->addChild(target);
        target->runAction(Repeat::create(ProbeInterval::create(0.25f, "p", &log), 3));
        for (float dt : c.frames)
            step(dt);
        EXPECT_EQ(log, c.expected) << c.name;
        // The probe holds a pointer to this case's log, and some cases end with the repeat
        // unfinished, so the target leaves the scene before the log goes out of scope.
        target->removeFromParent();
    }
}

TEST_F(RepeatTest, ASequenceWithACallbackCountsExactlyNOverUnevenFrames)
{
    int calls = 0;
    node()->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }),
                                        MoveBy::create(0.15f, Vec2(2.f, 0.f))),
                       7));
    double elapsed = 0.0;
    for (float dt : unevenFrames(2.5f)) {
        step(dt);
        elapsed += dt;
        // The call-back of repetition k runs at 0.25 k + 0.1 s.
        const double expected = std::min(7.0, std::floor((elapsed - 0.1) / 0.25) + 1.0);
        // At 0.4 s, for example, floor(0.3 / 0.25) + 1 = 2, for the calls at 0.1 s and 0.35 s. The
        // cap of 7 matters once the repeat is over, after 7 * 0.25 = 1.75 s.
        ASSERT_EQ(calls, static_cast<int>(std::max(0.0, expected))) << "after " << elapsed << " s";
    }
    EXPECT_EQ(calls, 7);
    EXPECT_NEAR(node()->getPositionX(), 14.f, 1e-4f);
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, RelativeMovesAccumulateEvenInOneHugeFrame)
{
    node()->runAction(Repeat::create(MoveBy::create(0.5f, Vec2(10.f, -1.f)), 4));
    step(10.f);
    EXPECT_EQ(node()->getPosition(), Vec2(40.f, -4.f));
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, InstantsRepeatOnTheFirstStepAndZeroTimesDoesNothing)
{
    int calls = 0;
    node()->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    // A count of zero still gives a valid action. Its callback adds 100, so a single wrong run
    // would stand out in the total.
    Repeat* never = Repeat::create(CallFunc::create([&] { calls += 100; }), 0);
    ASSERT_NE(never, nullptr);
    node()->runAction(never);
    step(0.f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ReverseAndCloneRepeatTheSameNumberOfTimes)
{
    Repeat* forward = Repeat::create(MoveBy::create(0.2f, Vec2(3.f, 1.f)), 5);
    Repeat* copy = forward->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getInnerAction(), forward->getInnerAction());
    EXPECT_EQ(copy->getTimes(), 5u);
    // Five repetitions of 0.2 s.
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.f);
    node()->runAction(Sequence::create(forward, forward->reverse()));
    step(1.f);
    // 5 * 3 = 15 at the end of the forward half; the second half takes it back.
    EXPECT_NEAR(node()->getPositionX(), 15.f, 1e-4f);
    step(1.f);
    EXPECT_NEAR(node()->getPositionX(), 0.f, 1e-4f);
    EXPECT_NEAR(node()->getPositionY(), 0.f, 1e-4f);
}

TEST_F(RepeatTest, RefusesMissingAction)
{
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
}
