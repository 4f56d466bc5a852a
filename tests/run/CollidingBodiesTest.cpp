/*
 * Tests CollidingBodies, a pair of bodies with an order worked out from which of the cow's sensors
 * are in it. Entries sort by that order, highest first, and forget() empties one in place. The
 * tests take bodies from a started run, with an item's body as the one that is not the cow's.
 */
#include "Classes/run/CollidingBodies.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace runtest;

namespace {

class CollidingBodiesTest : public RunTest {};

} // namespace

TEST_F(CollidingBodiesTest, OrderAddsTheRanksOfTheCowsSensors)
{
    TestRun* run = TestRun::start(true);
    TestCow* cow = run->cow();
    TestItem* item = TestItem::create(run, "item", ePhysicsObjectObstacle, engine::Vec2(0.f, 0.f));
    b2Body* other = item->getBody();
    struct Case {
        b2Body* a;
        b2Body* b;
        int order;
    };
    // Head counts 3, torso 2, feet 1 and the other bodies 0, whichever side they are on; head with
    // feet gives 3 + 1 = 4.
    const Case cases[] = {
        {cow->getHeadBody(), other, 3},  {other, cow->getHeadBody(), 3}, {cow->getTorsoBody(), other, 2},
        {cow->getFeetBody(), other, 1},  {cow->getMainBody(), other, 0}, {other, other, 0},
        {cow->getHeadBody(), cow->getFeetBody(), 4},
    };
    for (const Case& c : cases) EXPECT_EQ(CollidingBodies(c.a, c.b, cow).getOrder(), c.order);
    // Without a cow no body can be matched to a sensor, so even the head counts 0.
    EXPECT_EQ(CollidingBodies(cow->getHeadBody(), other, nullptr).getOrder(), 0);
}

TEST_F(CollidingBodiesTest, SortingPutsTheHighestOrderFirst)
{
    TestRun* run = TestRun::start(true);
    TestCow* cow = run->cow();
    TestItem* item = TestItem::create(run, "item", ePhysicsObjectObstacle, engine::Vec2(0.f, 0.f));
    b2Body* other = item->getBody();
    std::vector<CollidingBodies> queue = {
        {cow->getMainBody(), other, cow}, {other, cow->getFeetBody(), cow}, {cow->getHeadBody(), other, cow},
        {cow->getTorsoBody(), other, cow}, {other, cow->getMainBody(), cow},
    };
    // std::sort puts the smaller first, so the comparison must treat the higher order as smaller.
    // The two entries of order 0 may land either way round, so only the orders are compared.
    std::sort(queue.begin(), queue.end());
    std::vector<int> orders;
    for (const CollidingBodies& entry : queue) orders.push_back(entry.getOrder());
    EXPECT_EQ(orders, (std::vector<int>{3, 2, 1, 0, 0}));
}

TEST_F(CollidingBodiesTest, AForgottenEntryNamesNoBody)
{
    TestRun* run = TestRun::start(true);
    CollidingBodies entry(run->cow()->getHeadBody(), run->cow()->getFeetBody(), run->cow());
    EXPECT_TRUE(entry.involves(run->cow()->getFeetBody()));
    EXPECT_FALSE(entry.involves(run->cow()->getTorsoBody()));
    EXPECT_FALSE(entry.isForgotten());
    entry.forget();
    EXPECT_TRUE(entry.isForgotten());
    EXPECT_EQ(entry.getBodyA(), nullptr);
}
