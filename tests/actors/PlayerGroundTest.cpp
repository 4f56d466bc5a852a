// Standing on things and leaving them: crates, stacks, jumpers and the edges the cow runs off.

#include "tests/actors/PlayerTestRun.h"

using cowtest::Block;
using cowtest::CowTest;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kCrateSize = 100.f;
// A crate on the ground has its top at 175; the cow stands on it at 240.
constexpr float kCrateCentreY = 75.f + kCrateSize / 2.f;
constexpr float kOnCrateY = 175.f + 65.f;

class CowGroundTest : public CowTest {
protected:
    // The cow jumps and a crate is put under it while it is above the crate's top; it lands.
    Block* landOnCrate()
    {
        holdTheWorld();
        cow().jump();
        EXPECT_TRUE(stepUntil([&] { return cow().getY() > kOnCrateY + 60.f; }, 1.f));
        Block* crate = block(ePhysicsObjectObstacle, 266.f, kCrateCentreY, kCrateSize, kCrateSize);
        EXPECT_TRUE(stepUntil([&] { return cow().getJumpCount() == 0; }, 2.f));
        return crate;
    }
};

} // namespace

TEST_F(CowGroundTest, LandsOnACrateAndRunsOnItsTop)
{
    landOnCrate();
    EXPECT_FALSE(cow().isDead());
    EXPECT_FLOAT_EQ(cow().getGroundY(), 175.f);
    EXPECT_FLOAT_EQ(cow().getY(), kOnCrateY);
    step(kFrame, 60);
    EXPECT_FLOAT_EQ(cow().getY(), kOnCrateY);
    EXPECT_FALSE(cow().isFreeFalling());
    EXPECT_EQ(cow().mGroundContactCount, 1);
}

TEST_F(CowGroundTest, RunningOffACrateLeavesExactlyOneJumpWithDust)
{
    Block* crate = landOnCrate();
    crate->setPosition(Vec2(-400.f, kCrateCentreY)); // the crate has passed
    step(kFrame);
    EXPECT_TRUE(cow().isFreeFalling()) << "walked off the edge";
    EXPECT_FLOAT_EQ(cow().getGroundY(), 75.f);
    EXPECT_EQ(cow().getJumpCount(), 0);
    step(kFrame, 3);
    EXPECT_LT(cow().getVelocityY(), 0.f) << "falling from rest";
    EXPECT_TRUE(run().isPlayerFalling());

    const std::size_t dust = run().particleSystems();
    cow().jump();
    EXPECT_FALSE(cow().isFreeFalling());
    EXPECT_EQ(cow().getJumpCount(), 2) << "the fall became the last jump";
    EXPECT_FLOAT_EQ(cow().getVelocityY(), Player::kJumpSpeed);
    EXPECT_EQ(run().particleSystems(), dust + 1) << "the last jump raises dust";

    step(kFrame, 5);
    const float speed = cow().getVelocityY();
    cow().jump();
    EXPECT_FLOAT_EQ(cow().getVelocityY(), speed) << "no jump is left";
    EXPECT_FALSE(logs().contains("Jump while falling!"));
    ASSERT_TRUE(stepUntil([&] { return cow().getJumpCount() == 0; }, 2.f));
    EXPECT_FLOAT_EQ(cow().getY(), 140.f);
}

TEST_F(CowGroundTest, WhenTheCrateItStandsOnBreaksItDropsOntoTheOneBelow)
{
    holdTheWorld();
    Block* lower = block(ePhysicsObjectObstacle, 266.f, kCrateCentreY, kCrateSize, kCrateSize);
    cow().dropFrom(500.f);
    Block* upper = block(ePhysicsObjectObstacle, 266.f, kCrateCentreY + kCrateSize, kCrateSize, kCrateSize);
    ASSERT_TRUE(stepUntil([&] { return !cow().isFreeFalling(); }, 2.f));
    ASSERT_FLOAT_EQ(cow().getY(), 275.f + 65.f) << "on top of the stack";

    // Someone else (the farmer, a bomb) breaks the upper crate.
    cow().cleanupContact(upper->getBody());
    upper->vanish();
    EXPECT_TRUE(cow().isFreeFalling());
    ASSERT_TRUE(stepUntil([&] { return !cow().isFreeFalling(); }, 2.f));
    EXPECT_FLOAT_EQ(cow().getY(), kOnCrateY);
    EXPECT_FLOAT_EQ(cow().getGroundY(), 175.f);
    EXPECT_FALSE(cow().isDead());
    EXPECT_EQ(lower->hits, 0);
}

// A body the cow never stood on going away (something else broke it) leaves a running cow
// running: a moment of "falling" would turn its next jump into the last one.
TEST_F(CowGroundTest, ABodyItNeverStoodOnGoingAwayDoesNotTripIt)
{
    holdTheWorld();
    Block* elsewhere = block(ePhysicsObjectObstacle, 600.f, kCrateCentreY, kCrateSize, kCrateSize);
    step(kFrame);
    cow().cleanupContact(elsewhere->getBody());
    cow().endContact(elsewhere, elsewhere->getBody(), cow().getFeetBody());
    EXPECT_FALSE(cow().isFreeFalling());
    EXPECT_EQ(cow().mGroundContactCount, 0);
    cow().jump();
    step(kFrame, 5);
    cow().jump();
    EXPECT_EQ(cow().getJumpCount(), 2);
    EXPECT_FLOAT_EQ(cow().getVelocityY(), Player::kJumpSpeed) << "both jumps are there";
}

TEST_F(CowGroundTest, AJumperThrowsTheCowHigherThanAJumpAndLeavesItOneJump)
{
    holdTheWorld();
    Block* jumper = block(ePhysicsObjectJumper, 266.f, 75.f + 70.f, 140.f, 140.f);
    cow().dropFrom(400.f);
    ASSERT_TRUE(stepUntil([&] { return jumper->bounces > 0; }, 2.f));
    EXPECT_EQ(effectsPlayed("jumper.ogg"), 1u);
    EXPECT_FLOAT_EQ(cow().getVelocityY(), Player::kJumperSpeed);
    EXPECT_EQ(cow().getJumpCount(), 1);
    EXPECT_FALSE(cow().isFreeFalling());
    EXPECT_FLOAT_EQ(cow().getGroundY(), 75.f);

    jumper->vanish();
    step(kFrame, 10);
    cow().jump();
    EXPECT_EQ(cow().getJumpCount(), 2);
    EXPECT_FLOAT_EQ(cow().getVelocityY(), Player::kJumpSpeed);
    float apex = 0.f;
    while (cow().getJumpCount() > 0) {
        step(kFrame);
        apex = std::max(apex, cow().getY());
    }
    EXPECT_GT(apex, 215.f + 65.f + 232.f) << "higher than a jump from the jumper's top";
}

// The world moving as in play: a long crate comes in, the cow jumps onto it, runs along it
// and off its far end, with one jump left for the fall.
TEST_F(CowGroundTest, JumpsOntoAPassingCrateAndRunsOffItsFarEnd)
{
    Block* crate = block(ePhysicsObjectObstacle, 666.f, kCrateCentreY, 400.f, kCrateSize);
    cow().jump();
    ASSERT_TRUE(stepUntil([&] { return cow().getJumpCount() == 0; }, 2.f));
    EXPECT_FALSE(cow().isDead());
    EXPECT_FLOAT_EQ(cow().getY(), kOnCrateY);
    ASSERT_TRUE(stepUntil([&] { return cow().isFreeFalling(); }, 3.f)) << "the crate ends";
    EXPECT_LT(crate->getParent()->convertToWorldSpace(crate->getPosition()).x + 200.f, 266.f);
    cow().jump();
    EXPECT_EQ(cow().getJumpCount(), 2);
    ASSERT_TRUE(stepUntil([&] { return cow().getJumpCount() == 0; }, 2.f));
    EXPECT_FLOAT_EQ(cow().getY(), 140.f);
    EXPECT_FALSE(cow().isDead());
}

TEST_F(CowGroundTest, RunningIntoAPassingCrateKillsAndStopsTheRun)
{
    block(ePhysicsObjectObstacle, 700.f, kCrateCentreY, kCrateSize, kCrateSize);
    ASSERT_TRUE(stepUntil([&] { return cow().isDead(); }, 3.f));
    EXPECT_EQ(run().count("death:3"), 1u);
    EXPECT_FALSE(run().isScrolling());
}
