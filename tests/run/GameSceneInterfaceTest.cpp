/*
 * Exercises what the run offers to the objects in it: the list of runners, the falling test, the
 * counts of obstacles and coins, and the two shelters ahead. Runners and items are small test
 * doubles, and their calls and the run's fields are compared directly. The run keeps plain
 * pointers to its runners, so a test that registers a local one unregisters it before the test
 * body ends.
 */
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;

namespace {

class GameSceneInterfaceTest : public RunTest {};

// Makes a distinct, non-null pointer from a number, 0x1000 for 1 and 0x2000 for 2. It points to no
// object, so it may be stored and compared but never dereferenced.
Shelter* fakeShelter(int n) { return reinterpret_cast<Shelter*>(static_cast<std::uintptr_t>(0x1000 * n)); }

} // namespace

TEST_F(GameSceneInterfaceTest, RegisteringKeepsOneEntryPerRunnerInOrder)
{
    TestRun* run = TestRun::start(true);
    TestRunner pig, sheep;
    EXPECT_EQ(run->mPlayers.size(), 1u); // the cow registered itself
    run->registerPlayer(&pig);
    run->registerPlayer(&pig);
    run->registerPlayer(&sheep);
    // A null runner is ignored, and so is the second pig: the cow, the pig and the sheep make
    // three.
    run->registerPlayer(nullptr);
    ASSERT_EQ(run->mPlayers.size(), 3u);
    EXPECT_EQ(run->mPlayers[1], &pig);
    EXPECT_EQ(run->mPlayers[2], &sheep);
    TestRunner stranger;
    run->unregisterPlayer(&stranger);
    EXPECT_EQ(run->mPlayers.size(), 3u);
    run->unregisterPlayer(&pig);
    run->unregisterPlayer(&pig);
    ASSERT_EQ(run->mPlayers.size(), 2u);
    EXPECT_EQ(run->mPlayers[1], &sheep);
    run->unregisterPlayer(&sheep);
}

TEST_F(GameSceneInterfaceTest, ThePlayerIsFallingOnlyWhenAirborneAndComingDown)
{
    struct Case {
        int jumps;
        bool freeFalling;
        float velocity;
        bool falling;
    };
    // Falling needs both a jump or a free fall and a speed below zero. A speed of exactly 0, at
    // the top of a jump, does not count, and neither does a downward speed on the ground.
    const Case cases[] = {
        {0, false, -100.f, false}, {1, false, -100.f, true}, {2, false, -1.f, true}, {1, false, 0.f, false},
        {1, false, 300.f, false},  {0, true, -50.f, true},   {0, true, 0.f, false},
    };
    TestRun* run = TestRun::start(true);
    for (const Case& c : cases) {
        run->cow()->jumpCount = c.jumps;
        run->cow()->freeFalling = c.freeFalling;
        run->cow()->velocityY = c.velocity;
        EXPECT_EQ(run->isPlayerFalling(), c.falling) << c.jumps << " " << c.freeFalling << " " << c.velocity;
    }
    EXPECT_FALSE(TestRun::start(false)->isPlayerFalling());
}

TEST_F(GameSceneInterfaceTest, OnlyObstaclesAndCoinsAreCountedAndTheCountsBalance)
{
    TestRun* run = TestRun::start(false);
    const std::pair<int, const char*> types[] = {
        {ePhysicsObjectObstacle, "o"}, {ePhysicsObjectCoin, "c"},   {ePhysicsObjectCage, "cage"},
        {ePhysicsObjectGift, "g"},     {ePhysicsObjectObstacle, "o2"}, {ePhysicsObjectLetter, "l"},
    };
    std::vector<TestItem*> items;
    for (const auto& [type, name] : types) {
        TestItem* item = TestItem::create(run, name, type, engine::Vec2(0.f, 0.f));
        item->registerNow();
        item->registerNow(); // reported once only
        // Held by the test, so that the second destroy below still has a live object to act on.
        item->retain();
        items.push_back(item);
    }
    // Each item has registered twice; if the repeat counted, these would be 4 and 2.
    EXPECT_EQ(run->mObstacleCount, 2);
    EXPECT_EQ(run->mCoinCount, 1);
    for (TestItem* item : items) {
        item->destroy(true);
        // The second destroy must not report the item again, or the counts would drop below zero.
        item->destroy(true);
        item->release();
    }
    step(1.f / 60.f);
    EXPECT_EQ(run->mObstacleCount, 0);
    EXPECT_EQ(run->mCoinCount, 0);
}

TEST_F(GameSceneInterfaceTest, TheCurrentShelterIsTheOlderOfTheTwoOnTheWay)
{
    TestRun* run = TestRun::start(true);
    TestRunner pig;
    run->registerPlayer(&pig);
    EXPECT_EQ(run->getCurrentShelter(), nullptr);
    run->setCurrentShelter(fakeShelter(1));
    EXPECT_EQ(run->getCurrentShelter(), fakeShelter(1));
    run->setCurrentShelter(fakeShelter(2));
    run->setCurrentShelter(fakeShelter(1)); // known already: nothing changes
    EXPECT_EQ(run->getCurrentShelter(), fakeShelter(1));

    // The notice is passed on to the registered runners, and the pig records which shelter it was
    // told of.
    run->shelterNearBy(fakeShelter(1));
    EXPECT_EQ(pig.shelters, (std::vector<Shelter*>{fakeShelter(1)}));

    // Clearing the older shelter moves the other one up, and the runners are told which one has
    // gone.
    run->clearCurrentShelter(fakeShelter(1));
    EXPECT_EQ(run->getCurrentShelter(), fakeShelter(2));
    EXPECT_EQ(pig.clearedShelters, (std::vector<Shelter*>{fakeShelter(1)}));
    run->clearCurrentShelter(fakeShelter(2));
    EXPECT_EQ(run->getCurrentShelter(), nullptr);
    run->unregisterPlayer(&pig);
}
