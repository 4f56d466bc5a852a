/*
 * Checks the lifetime and the physics body that game objects share, using bare test items instead
 * of real actors. Items come from create() and belong to the frame's pool, so one step() frees
 * those that nobody else holds; tests that need an item longer retain it or give it a parent.
 * Destroying an item, removing its node and ending its registration are separate events, and the
 * tests look at the state between them. The rest covers how node positions become body positions,
 * and which filters let two bodies meet.
 */
#include "Classes/actors/PhysicsObject.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace runtest;
using engine::Vec2;

namespace {

class PhysicsObjectTest : public RunTest {
protected:
    static b2Vec2 bodyPosition(const TestItem* item) { return item->getBody()->GetPosition(); }
};

} // namespace

TEST_F(PhysicsObjectTest, IdsAreConsecutiveAndNeverReused)
{
    TestRun* run = TestRun::start(false);
    TestItem* first = TestItem::create(run, "a", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    TestItem* second = TestItem::create(run, "b", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    EXPECT_EQ(second->getId(), first->getId() + 1);
    // The id is copied because the step below frees the item, after which the pointer must not be
    // used.
    const int last = second->getId();
    step(1.f / 60.f); // both go with the frame's pool
    TestItem* third = TestItem::create(run, "c", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    EXPECT_EQ(third->getId(), last + 1);
}

TEST_F(PhysicsObjectTest, ARegisteredObjectReportsItsEndOnceFromItsDestructor)
{
    TestRun* run = TestRun::start(false);
    TestItem* counted = TestItem::create(run, "counted", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    TestItem* uncounted = TestItem::create(run, "uncounted", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    counted->registerNow();
    EXPECT_TRUE(counted->isRegistered());
    EXPECT_FALSE(uncounted->isRegistered());
    EXPECT_EQ(run->mObstacleCount, 1);
    // The extra reference keeps the object alive through destroy(), so the counter can be read
    // between destruction of the body and the destructor. Once it is released, the pool's
    // reference is the last one and goes with the step.
    counted->retain();
    counted->destroy(true);
    EXPECT_EQ(run->mObstacleCount, 1); // destroy leaves the counting to the destructor
    counted->release();
    step(1.f / 60.f);
    EXPECT_EQ(run->mObstacleCount, 0);
}

TEST_F(PhysicsObjectTest, AnObjectWhoseRunWasClearedReportsNothing)
{
    TestRun* run = TestRun::start(false);
    TestItem* item = TestItem::create(run, "item", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    item->registerNow();
    // Detaching clears the item's pointers to the run and the world. When the step then frees the
    // item, its destructor has no run to report to, so the count stays at 1 although the item was
    // registered.
    PhysicsObject::detachAllFrom(run);
    EXPECT_EQ(item->getGameInterface(), nullptr);
    EXPECT_EQ(item->getWorld(), nullptr);
    step(1.f / 60.f);
    EXPECT_EQ(run->mObstacleCount, 1);
}

TEST_F(PhysicsObjectTest, DestroyWithoutRemovingKeepsTheNodeThenRemovesItLater)
{
    TestRun* run = TestRun::start(false);
    TestItem* item = TestItem::create(run, "item", ePhysicsObjectObstacle, Vec2(300.f, 117.f));
    run->getItemsLayer()->addChild(item);
    const int bodies = run->getPhysicsWorld()->GetBodyCount();
    item->retain();
    item->destroy(false);
    EXPECT_EQ(item->getBody(), nullptr);
    EXPECT_EQ(run->getPhysicsWorld()->GetBodyCount(), bodies - 1);
    EXPECT_EQ(item->getParent(), run->getItemsLayer());
    // The body is already gone here; the second call must still take the node out of its layer.
    item->destroy(true);
    EXPECT_EQ(item->getParent(), nullptr);
    item->release();
}

TEST_F(PhysicsObjectTest, DestroyingABodyClearsItsOwnerFirst)
{
    TestRun* run = TestRun::start(false);
    TestItem* item = TestItem::create(run, "item", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    b2Body* body = item->getBody();
    EXPECT_EQ(PhysicsObject::fromBody(body), item);
    EXPECT_EQ(PhysicsObject::fromBody(nullptr), nullptr);
    struct Watcher : b2DestructionListener {
        void SayGoodbye(b2Joint*) override {}
        void SayGoodbye(b2Fixture* fixture) override { ownerAtGoodbye = PhysicsObject::fromBody(fixture->GetBody()); }
        // The start value is a non-null marker that is never dereferenced. Had it been nullptr,
        // the check below would also pass if SayGoodbye had never been called.
        PhysicsObject* ownerAtGoodbye = reinterpret_cast<PhysicsObject*>(1);
    } watcher;
    run->getPhysicsWorld()->SetDestructionListener(&watcher);
    // Box2D calls SayGoodbye for the body's fixture from within DestroyBody, so the listener sees
    // whether the owner was cleared before that call.
    item->destroy(false);
    EXPECT_EQ(watcher.ownerAtGoodbye, nullptr);
    // The world keeps only a raw pointer to the listener, which is a local of this test, so it has
    // to be unset before the test returns.
    run->getPhysicsWorld()->SetDestructionListener(nullptr);
}

TEST_F(PhysicsObjectTest, BodiesFollowTheirNodesIntoTheGameLayersSpace)
{
    director().setWinSize(engine::Size(1600.f, 960.f)); // the run is scaled by 2
    TestRun* run = TestRun::start(false);
    run->setPosition(Vec2(0.f, -200.f)); // the camera has gone up
    TestItem* item = TestItem::create(run, "item", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    run->getItemsLayer()->setPosition(Vec2(-1000.f, 0.f));
    run->getItemsLayer()->addChild(item);
    item->setPosition(Vec2(1320.f, 160.f));
    item->setRotation(30.f);
    // The body gets the position in the game layer's space: -1000 + 1320 = 320 px, which is 10
    // units at 32 px each, and 160 px, which is 5. The run's scale of 2 and its offset of -200
    // must not enter. The angle changes sign because nodes turn clockwise in degrees and Box2D
    // counter-clockwise in radians.
    item->updateBodyPosition(item->getBody());
    EXPECT_NEAR(bodyPosition(item).x, 320.f / 32.f, 1e-4);
    EXPECT_NEAR(bodyPosition(item).y, 160.f / 32.f, 1e-4);
    EXPECT_NEAR(item->getBody()->GetAngle(), -30.f * 0.017453292f, 1e-6);
}

TEST_F(PhysicsObjectTest, AnObjectWithoutAParentLeavesItsBodyAlone)
{
    TestRun* run = TestRun::start(false);
    TestItem* item = TestItem::create(run, "item", ePhysicsObjectObstacle, Vec2(64.f, 96.f));
    // The qualified call runs Node's own version and bypasses any override, so only the node
    // moves. Without a parent the update must leave the body at its creation point: 64 / 32 = 2
    // and 96 / 32 = 3.
    item->engine::Node::setPosition(Vec2(500.f, 500.f));
    item->updateBodyPosition(item->getBody());
    EXPECT_FLOAT_EQ(bodyPosition(item).x, 2.f);
    EXPECT_FLOAT_EQ(bodyPosition(item).y, 3.f);
}

TEST_F(PhysicsObjectTest, FixturesAreSensorsWithTheFiltersOfTheirKind)
{
    TestRun* run = TestRun::start(false);
    const PhysicsFilter filters[] = {kFilterRunner, kFilterItem, kFilterPickUp, kFilterFarmer, kFilterDebris};
    for (const PhysicsFilter& filter : filters) {
        TestItem* item = TestItem::create(run, "item", ePhysicsObjectNone, Vec2(0.f, 0.f), 64.f, 32.f, filter);
        const b2Fixture* fixture = item->getBody()->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_TRUE(fixture->IsSensor());
        EXPECT_EQ(fixture->GetFilterData().categoryBits, filter.category);
        EXPECT_EQ(fixture->GetFilterData().maskBits, filter.mask);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.2f);
        const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
        // SetAsBox stores the upper right corner at index 2, so this vertex holds the half
        // extents: 64 px are 2 units wide, half of that is 1, and 32 px give 0.5.
        EXPECT_FLOAT_EQ(box->m_vertices[2].x, 1.f); // half of 64 px
        EXPECT_FLOAT_EQ(box->m_vertices[2].y, 0.5f);
        EXPECT_FLOAT_EQ(box->m_radius, 0.01f);
        EXPECT_EQ(item->getBody()->GetType(), b2_dynamicBody);
    }
}

// Who meets whom: runners meet items, pick-ups and the farmer; the farmer meets runners and
// items; items never meet items. Debris carries the runners' category and masks the items'
// category, which pick-ups share: debris and pick-ups meet too.
TEST_F(PhysicsObjectTest, FiltersLetOnlyTheIntendedKindsMeet)
{
    const PhysicsFilter filters[] = {kFilterRunner, kFilterItem, kFilterPickUp, kFilterFarmer, kFilterDebris};
    // Rows and columns follow the order of the filters array above; a new filter needs its place
    // in both. The table is symmetric because the condition below is.
    const bool meets[5][5] = {
        // runner item  pickup farmer debris
        {false, true, true, true, false},  // runner
        {true, false, false, true, true},  // item
        {true, false, false, false, true}, // pick-up
        {true, true, false, false, false}, // farmer
        {false, true, true, false, false},  // debris
    };
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Each side's mask must accept the other's category, which is the rule Box2D's default
            // contact filter applies to fixtures without a group.
            const bool met = (filters[i].category & filters[j].mask) && (filters[j].category & filters[i].mask);
            EXPECT_EQ(met, meets[i][j]) << i << " " << j;
        }
}

TEST_F(PhysicsObjectTest, DestroyingABodyInsideTheStepLeavesItToTheWorld)
{
    TestRun* run = TestRun::start(false);
    TestItem* farmer = TestItem::create(run, "farmer", ePhysicsObjectEnemy, Vec2(300.f, 200.f), 60.f, 60.f, kFilterFarmer);
    TestItem* hay = TestItem::create(run, "hay", ePhysicsObjectObstacle, Vec2(300.f, 200.f), 60.f, 60.f, kFilterItem);
    run->getGameLayer()->addChild(farmer);
    run->getGameLayer()->addChild(hay);
    // The hay gives up its body from inside the contact callback. Box2D locks the world during a
    // step and does not allow DestroyBody there, so the item can only let go of the body.
    hay->destroyBodyOnContact();
    run->stopScrolling();
    const int bodies = run->getPhysicsWorld()->GetBodyCount();
    step(1.f / 60.f, 3);
    EXPECT_EQ(hay->getBody(), nullptr);
    EXPECT_EQ(run->getPhysicsWorld()->GetBodyCount(), bodies); // still in the world, without owner
    // Both items sit at the same point and overlap from the first step; over three steps the
    // contact must still begin only once.
    EXPECT_EQ(std::count(events().begin(), events().end(), "hay:begin:farmer"), 1);
}
