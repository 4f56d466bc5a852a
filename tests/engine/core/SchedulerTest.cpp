/*
 * Steps the scheduler through frames of known length and checks when timers, per-frame updates and
 * posted functions run. Timers add up frame time and fire on the first frame that reaches their
 * interval, passing the time gathered so far. Other tests cover pausing, ownership of the target,
 * changes made during an update, and timers set up after earlier ones have ended.
 */
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessDirector.h"

#include <thread>
#include <vector>

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

// Keeps the time passed to each tick, so a test can check both how often and with what a timer
// fired. Updates are only counted.
class Ticker : public Node {
public:
    static Ticker* create() { return createAutoreleased<Ticker>(); }
    std::vector<float> ticks;
    int updates = 0;
    void tick(float dt) { ticks.push_back(dt); }
    void update(float) override { ++updates; }
};

class SchedulerTest : public HeadlessTest {};

} // namespace

TEST_F(SchedulerTest, IntervalTimerFiresWhenIntervalHasPassedOverUnevenFrames)
{
    auto* node = Ticker::create();
    scene()->addChild(node);
    node->schedule(&Ticker::tick, 0.5f);
    // The sums run 0.2, 0.4, 0.6, which fires, then start again at 0: 0.05, 0.35, 0.65, which
    // fires.
    stepFrames({0.2f, 0.2f, 0.2f, 0.05f, 0.3f, 0.3f});
    ASSERT_EQ(node->ticks.size(), 2u);
    EXPECT_NEAR(node->ticks[0], 0.6f, 1e-5f); // fired with the time since it was scheduled
    EXPECT_NEAR(node->ticks[1], 0.65f, 1e-5f);
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAfterItsDelay)
{
    auto* node = Ticker::create();
    scene()->addChild(node);
    node->scheduleOnce(&Ticker::tick, 0.1f);
    step(0.05f);
    EXPECT_TRUE(node->ticks.empty());
    // The first of these frames completes the delay of 0.1; the other three show that nothing runs
    // again.
    step(0.05f, 4);
    EXPECT_EQ(node->ticks.size(), 1u);
    EXPECT_FALSE(node->isScheduled(&Ticker::tick));
}

TEST_F(SchedulerTest, RepeatCountMeansRepeatsAfterTheFirstRun)
{
    auto* node = Ticker::create();
    scene()->addChild(node);
    // Two repeats after the first run make three, though ten frames would have room for more.
    node->schedule(&Ticker::tick, 0.1f, 2, 0.f);
    step(0.1f, 10);
    EXPECT_EQ(node->ticks.size(), 3u);
}

TEST_F(SchedulerTest, ScheduledSelectorKeepsItsTargetAlive)
{
    std::size_t live = Ref::liveObjectCount();
    auto* node = Ticker::create();
    node->scheduleOnce(&Ticker::tick, 0.2f);
    // The node is not put into a scene, so it is resumed by hand to let its timer run.
    node->resumeSchedulerAndActions();
    step(0.1f); // the autorelease pool lets go; only the scheduler holds the node
    ASSERT_EQ(Ref::liveObjectCount(), live + 1);
    EXPECT_EQ(node->getReferenceCount(), 1u);
    step(0.15f); // fires, is unscheduled, and the node goes
    EXPECT_EQ(Ref::liveObjectCount(), live);
}

TEST_F(SchedulerTest, PausedTargetSkipsUpdatesAndTimersUntilResumed)
{
    auto* node = Ticker::create();
    scene()->addChild(node);
    node->scheduleUpdate();
    // An interval of 0 fires on each frame that is not paused. The three paused frames are not
    // made up for later: the count goes from 1 to 2.
    node->schedule(&Ticker::tick, 0.f);
    step(0.1f);
    node->pauseSchedulerAndActions();
    step(0.1f, 3);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(node->ticks.size(), 1u);
    node->resumeSchedulerAndActions();
    step(0.1f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(node->ticks.size(), 2u);
}

TEST_F(SchedulerTest, UpdatesRunInPriorityOrderAndMayUnscheduleOthers)
{
    Scheduler& scheduler = *director().getScheduler();
    std::vector<int> order;
    // Only the addresses are used, as identities for the scheduler.
    int a, b, c;
    scheduler.scheduleUpdate(&b, 5, false, [&](float) { order.push_back(5); });
    // Lower values run first, so this comes before b although b was scheduled earlier. It removes
    // b before its turn, and c, despite its -10, has to wait for the next frame.
    scheduler.scheduleUpdate(&a, -1, false, [&](float) {
        order.push_back(-1);
        scheduler.unscheduleUpdate(&b);
        scheduler.scheduleUpdate(&c, -10, false, [&](float) { order.push_back(-10); });
    });
    step(0.1f);
    EXPECT_EQ(order, (std::vector<int>{-1}));
    order.clear();
    step(0.1f);
    EXPECT_EQ(order, (std::vector<int>{-10, -1}));
    // The callbacks refer to locals of this test, so they must be gone from the scheduler before
    // it returns.
    scheduler.unscheduleAllForTarget(&a);
    scheduler.unscheduleAllForTarget(&c);
}

TEST_F(SchedulerTest, FunctionsPostedFromAnotherThreadRunOnTheNextFrame)
{
    int runs = 0;
    std::thread worker([&] { director().getScheduler()->performFunctionInMainThread([&] { ++runs; }); });
    // Joining first means the function has been posted by now and that no other thread touches
    // runs. It is still 0 because the call was queued.
    worker.join();
    EXPECT_EQ(runs, 0);
    step(0.f);
    EXPECT_EQ(runs, 1);
}

// Timers and targets that end leave their storage to the next ones: those start afresh, with
// their own interval, repeats, delay and callback, and the old target is no longer known.
TEST_F(SchedulerTest, TimersSetUpAfterOthersEndedStartAfresh)
{
    auto* first = Ticker::create();
    scene()->addChild(first);
    // With a delay of 0.2 and one repeat there are two runs, so the timer is finished well within
    // the six frames.
    first->schedule(&Ticker::tick, 0.1f, 1, 0.2f);
    int oldCalls = 0;
    first->schedule([&oldCalls](float) { ++oldCalls; }, "a key long enough for the heap", 0.f, 0, 0.f);
    step(0.1f, 6);
    ASSERT_EQ(first->ticks.size(), 2u);
    ASSERT_EQ(oldCalls, 1);
    ASSERT_FALSE(first->isScheduled(&Ticker::tick));

    auto* second = Ticker::create();
    scene()->addChild(second);
    second->schedule(&Ticker::tick, 0.25f);
    int newCalls = 0;
    second->schedule([&newCalls](float) { ++newCalls; }, "another key long enough for it", 0.5f);
    step(0.1f, 2);
    EXPECT_TRUE(second->ticks.empty()); // no delay or elapsed time carried over
    // That makes eleven frames. An interval of 0.25 is reached on every third, at about 0.3, 0.6
    // and 0.9; an interval of 0.5 is reached twice.
    step(0.1f, 9);
    EXPECT_EQ(second->ticks.size(), 3u); // and repeating for ever, not once more
    EXPECT_EQ(newCalls, 2);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(first->ticks.size(), 2u);
    EXPECT_FALSE(first->isScheduled(&Ticker::tick));
    EXPECT_TRUE(second->isScheduled(&Ticker::tick));
}

TEST_F(SchedulerTest, RoomMadeAheadLeavesRunningTimersAloneAndServesNewOnesFresh)
{
    auto* running = Ticker::create();
    scene()->addChild(running);
    running->schedule(&Ticker::tick, 0.2f);
    step(0.1f);
    // Called halfway through an interval of 0.2, with 0.1 already gathered. The seven frames up to
    // the next check then hold three runs, on the second, fourth and sixth.
    director().getScheduler()->reserve(64);

    auto* later = Ticker::create();
    scene()->addChild(later);
    later->schedule(&Ticker::tick, 0.3f);
    int calls = 0;
    // No repeats and a delay of 0.25, so it runs once within the six frames, while the timer of
    // 0.3 above runs twice.
    later->schedule([&calls](float) { ++calls; }, "a key long enough for the heap", 0.f, 0, 0.25f);
    step(0.1f, 6);
    EXPECT_EQ(running->ticks.size(), 3u); // its elapsed time survived the reserving
    EXPECT_EQ(later->ticks.size(), 2u);
    EXPECT_EQ(calls, 1);
    // Only later is paused: its ticks stay at 2 while the other timer goes from 3 to 6.
    director().getScheduler()->pauseTarget(later);
    step(0.1f, 6);
    EXPECT_EQ(later->ticks.size(), 2u);
    EXPECT_EQ(running->ticks.size(), 6u);
}
