/*
 * Tests actions that start together on one node and last as long as the longest part. A shorter
 * part reaches its end value early and holds it, and the parts are stopped together when the whole
 * ends. Reversing puts the wait in front of a shorter part instead. Event logs, positions, opacity
 * and scale are read between steps to check this.
 */
#include "engine/actions/Spawn.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/NodeRGBA.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class SpawnTest : public ActionTest {};

} // namespace

TEST_F(SpawnTest, PartsRunTogetherAndShorterOnesHoldTheirEnd)
{
    EventLog log;
    node()->runAction(Spawn::create(ProbeInterval::create(1.f, "long", &log),
                                    ProbeInterval::create(0.25f, "short", &log),
                                    ProbeInstant::create("now", &log)));
    step(0.125f);
    // Parts start in list order before the first update goes out. The instant gets its update of 1
    // at once but is stopped only at the end.
    EXPECT_EQ(log, (EventLog{"long:start", "short:start", "now:start", "long:0.125", "short:0.5", "now:1"}));
    log.clear();
    step(0.25f);
    step(0.25f);
    // "short" ends at 0.25 s, inside the first of these frames, and gets no further update in the
    // second.
    EXPECT_EQ(log, (EventLog{"long:0.375", "short:1", "long:0.625"}));
    log.clear();
    step(0.5f);
    EXPECT_EQ(log, (EventLog{"long:1", "long:stop", "short:stop", "now:stop"}));
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, MoveAndFadeTogetherOverUnevenFramesEndExactly)
{
    // Like a collected coin flying to the counter.
    auto* coin = NodeRGBA::create();
    scene()->addChild(coin);
    coin->setPosition(300.f, 200.f);
    int calls = 0;
    coin->runAction(
        Sequence::create(Spawn::create(MoveTo::create(0.45f, Vec2(30.f, 450.f)), FadeTo::create(0.45f, 128)),
                         CallFunc::create([&] { ++calls; })));
    stepFrames({0.016f, 0.05f, 0.3f, 0.001f, 0.016f, 0.05f}); // 0.433 s
    EXPECT_EQ(calls, 0);
    // Brings the total to 0.449 s, still just short of 0.45; the next step crosses it.
    step(0.016f);
    EXPECT_EQ(calls, 0);
    step(0.002f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(coin->getPosition(), Vec2(30.f, 450.f));
    EXPECT_EQ(coin->getOpacity(), 128);
}

TEST_F(SpawnTest, ReverseDelaysTheShorterPartsSoTheyEndTogether)
{
    Spawn* forward = Spawn::create(MoveBy::create(1.f, Vec2(20.f, 0.f)), ScaleBy::create(0.5f, 2.f));
    node()->runAction(Sequence::create(forward, forward->reverse()));
    step(1.f);
    EXPECT_NEAR(node()->getPositionX(), 20.f, 1e-4f);
    EXPECT_FLOAT_EQ(node()->getScale(), 2.f);
    step(0.25f); // the reversed scale waits for the last half second
    // A quarter of the way back: 20 - 5 = 15.
    EXPECT_NEAR(node()->getPositionX(), 15.f, 1e-4f);
    EXPECT_FLOAT_EQ(node()->getScale(), 2.f);
    step(0.5f);
    // At 0.75 s the scale is 0.25 s into its 0.5 s return from 2 to 1.
    EXPECT_NEAR(node()->getScale(), 1.5f, 1e-4f);
    step(0.25f);
    EXPECT_NEAR(node()->getPositionX(), 0.f, 1e-4f);
    EXPECT_NEAR(node()->getScale(), 1.f, 1e-5f);
}

TEST_F(SpawnTest, RefusesAnEmptyList)
{
    EXPECT_EQ(Spawn::create({nullptr, nullptr}), nullptr);
}
