// The cow's side of the power-ups: flight, the bull ride, the milk squirt, the shield and the
// particles of the boost and the magnet.

#include "Classes/actors/Bull.h"
#include "Classes/kit/ParticleMilk.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/ReducedMotion.h"
#include "tests/actors/PlayerTestRun.h"
#include "tests/progress/RecordingActivity.h"

#include <algorithm>

using cowtest::Block;
using cowtest::CowTest;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Adds what the power-up tests share: finding the particle systems that hang on a node, and
// getting the cow into level flight.
class CowPowerUpTest : public CowTest {
protected:
    // Particle systems among the children of a node.
    static std::vector<engine::ParticleSystemQuad*> systemsIn(engine::Node* node)
    {
        std::vector<engine::ParticleSystemQuad*> found;
        for (engine::Node* child : node->getChildren())
            if (auto* system = dynamic_cast<engine::ParticleSystemQuad*>(child)) found.push_back(system);
        return found;
    }
    // Takes off and climbs to the middle of the sky band.
    void flyUp(float seconds)
    {
        // The 3 s limit leaves room for the 2.5 s climb. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        cow().fly(seconds);
        ASSERT_TRUE(stepUntil([&] { return cow().mFlyUpDone; }, 3.f));
    }
};

} // namespace

// ---------------------------------------------------------------- flight

TEST_F(CowPowerUpTest, FlightClimbsToTheMiddleOfTheBandAndStaysWithinItsBounds)
{
    // A minute of flight outlasts the 13 s or so of climbing, holding and releasing below.
    cow().fly(60.f);
    EXPECT_TRUE(cow().isFlying());
    EXPECT_TRUE(cow().isSmashing());
    EXPECT_EQ(run().count("enterFlight"), 1u);
    step(kFrame, 60);
    EXPECT_FALSE(cow().mFlyUpDone) << "the climb takes 2.5 s";
    // During the climb the control sets its flag, and the climb itself still goes on to the
    // middle.
    cow().jump();
    EXPECT_TRUE(cow().mUpHeld);
    cow().jumpReleased();
    ASSERT_TRUE(stepUntil([&] { return cow().mFlyUpDone; }, 2.f));
    EXPECT_EQ(run().count("flightHigh"), 1u);
    // The band limits apply to the cow's edges, so its centre stops half a height, 65 px, inside
    // them.
    const float low = run().getFlightMinY() + cow().getHalfHeight();
    const float high = run().getFlightMaxY() - cow().getHalfHeight();
    EXPECT_NEAR(cow().getY(), (run().getFlightMinY() + run().getFlightMaxY()) / 2.f, 1.f);

    // Up held: 500 px/s, never above the band; down held: never below it; both: still.
    step(kFrame, 10);
    EXPECT_NEAR(cow().getY(), (run().getFlightMinY() + run().getFlightMaxY()) / 2.f, 1.f) << "nothing held";
    cow().jump();
    const float before = cow().getY();
    step(kFrame, 6);
    EXPECT_NEAR(cow().getY() - before, 500.f * 6.f * kFrame, 0.5f);
    // Five seconds at 500 px/s would carry the cow 2500 px, so it is the upper bound that holds it
    // at this height.
    step(kFrame, 300);
    EXPECT_FLOAT_EQ(cow().getY(), high);
    // In flight slide() means down: with up still held the two cancel, and letting go of jump
    // below leaves down alone.
    cow().slide();
    const float both = cow().getY();
    step(kFrame, 30);
    EXPECT_FLOAT_EQ(cow().getY(), both) << "both held";
    cow().jumpReleased();
    step(kFrame, 300);
    EXPECT_FLOAT_EQ(cow().getY(), low);
    cow().endSlide();
    EXPECT_FALSE(cow().mDownHeld);
}

TEST_F(CowPowerUpTest, FlightEndsInAFallWithNoJumpLeftAndTheFirstLandingEndsIt)
{
    flyUp(1.f);
    ASSERT_TRUE(stepUntil([&] { return !cow().isFlying(); }, 1.5f));
    EXPECT_EQ(run().count("leaveFlight"), 1u);
    EXPECT_TRUE(cow().isFreeFalling());
    EXPECT_FALSE(cow().isSmashing());
    // 2 is the count after a double jump, so the fall starts with no jump left.
    EXPECT_EQ(cow().getJumpCount(), 2);
    // Flying is over, but mFlyAnimation stays set until the landing, and die() has no effect here.
    cow().die(eDeathByObstacle);
    EXPECT_FALSE(cow().isDead()) << "nothing kills while dropping from the sky";
    // Flight ends in two steps that the run hears apart: leaveFlight when the drop begins,
    // exitFlight at the first landing.
    ASSERT_TRUE(stepUntil([&] { return !cow().mFlyAnimation; }, 5.f));
    EXPECT_EQ(run().count("exitFlight"), 1u);
    step(kFrame, 2);
    EXPECT_FLOAT_EQ(cow().getY(), 140.f);
    EXPECT_EQ(cow().getJumpCount(), 0);
    EXPECT_GT(cow().getSprite()->numberOfRunningActions(), 0u) << "running again";
}

TEST_F(CowPowerUpTest, FlyingTwiceOrOnTheBullDoesNothing)
{
    cow().fly(5.f);
    cow().fly(50.f);
    EXPECT_EQ(run().count("enterFlight"), 1u);
    EXPECT_EQ(cow().numberOfRunningActions(), 1u) << "one flight";
}

TEST_F(CowPowerUpTest, OnTheBullTheCowCannotFly)
{
    ASSERT_TRUE(cow().startBullMode(20.f));
    cow().fly(5.f);
    EXPECT_FALSE(cow().isFlying());
    EXPECT_EQ(run().count("enterFlight"), 0u);
}

TEST_F(CowPowerUpTest, ADeadCowCanBeSentFlying)
{
    cow().die(eDeathByObstacle);
    ASSERT_TRUE(cow().isDead());
    // Taking off clears the death, so fly() also works as a revival and must not be refused for a
    // dead cow.
    cow().fly(5.f);
    EXPECT_TRUE(cow().isFlying());
    EXPECT_FALSE(cow().isDead()) << "the save-me";
    EXPECT_EQ(cow().getSprite()->getPosition(), Vec2(0.f, 0.f)) << "the drop's offset went into the node";
}

// The plane knocks the cow out of the sky after the climb, not during it; a shield running
// then keeps its end.
TEST_F(CowPowerUpTest, ThePlaneKnocksTheFlyingCowDownOnlyAfterTheClimb)
{
    // Put far from the cow, because the test makes the contacts itself by calling beginContact(),
    // once during the climb and once after it.
    Block* plane = block(ePhysicsObjectEnemyPlane, 900.f, 3000.f, 10.f, 10.f);
    cow().startShield(8.f);
    cow().fly(30.f);
    cow().beginContact(plane, plane->getBody(), cow().getTorsoBody());
    EXPECT_TRUE(cow().isFlying()) << "climbing";
    ASSERT_TRUE(stepUntil([&] { return cow().mFlyUpDone; }, 3.f));
    cow().beginContact(plane, plane->getBody(), cow().getTorsoBody());
    EXPECT_FALSE(cow().isFlying());
    EXPECT_TRUE(cow().isFreeFalling());
    // Of the 8 s about 2.5 went by in the climb, so the shield should end within the next 5.5 s;
    // being knocked down must not cancel that timer.
    EXPECT_TRUE(stepUntil([&] { return !cow().mShield; }, 6.f)) << "the shield still ends";
}

// ---------------------------------------------------------------- bull ride

enum class Busy { eRiding, eTakingOff, eFlying, eDropping, eDead };

// Runs the same refusal check once for each state in which a bull must not come.
class CowBusyTest : public CowPowerUpTest, public ::testing::WithParamInterface<Busy> {};

TEST_P(CowBusyTest, BullRideIsRefusedAndChangesNothing)
{
    switch (GetParam()) {
    case Busy::eRiding:
        ASSERT_TRUE(cow().startBullMode(20.f));
        break;
    case Busy::eTakingOff:
        cow().fly(5.f);
        break;
    case Busy::eFlying:
        flyUp(5.f);
        break;
    case Busy::eDropping:
        flyUp(0.1f);
        ASSERT_TRUE(stepUntil([&] { return !cow().isFlying(); }, 1.f));
        break;
    case Busy::eDead:
        cow().die(eDeathByObstacle);
        break;
    }
    // The state before the refused call. While riding, mBull is the bull in use, and the same
    // pointer afterwards shows that no second one replaced it.
    Bull* const bull = cow().mBull;
    const float y = cow().getY();
    const float ground = cow().getGroundY();
    const int jumps = cow().getJumpCount();
    EXPECT_FALSE(cow().startBullMode(20.f));
    EXPECT_EQ(cow().mBull, bull);
    EXPECT_EQ(cow().mBullMode, GetParam() == Busy::eRiding);
    EXPECT_FLOAT_EQ(cow().getY(), y);
    EXPECT_FLOAT_EQ(cow().getGroundY(), ground);
    EXPECT_EQ(cow().getJumpCount(), jumps);
}

INSTANTIATE_TEST_SUITE_P(States, CowBusyTest,
                         ::testing::Values(Busy::eRiding, Busy::eTakingOff, Busy::eFlying, Busy::eDropping,
                                           Busy::eDead));

TEST_F(CowPowerUpTest, BullCarriesTheCowForItsTimeThenRunsOffAndTheCowComesHome)
{
    ASSERT_TRUE(cow().startBullMode(20.f));
    EXPECT_EQ(effectsPlayed("bull_powerup.ogg"), 1u);
    ASSERT_NE(cow().mBull, nullptr);
    // The bull is the cow's sibling, not its child, so it can run off while the cow stays.
    EXPECT_EQ(cow().mBull->getParent(), cow().getParent());
    EXPECT_TRUE(cow().isInBullMode());
    EXPECT_TRUE(cow().isSmashing());

    // Jump and slide do nothing on the bull; the cow sits crouched on its back, 34 px ahead.
    step(kFrame, 120);
    // The bull's back takes the place of the ground: 269 plus the half height of 65 puts the cow
    // at 334.
    EXPECT_FLOAT_EQ(cow().getGroundY(), 269.f);
    EXPECT_FLOAT_EQ(cow().getY(), 269.f + 65.f);
    EXPECT_EQ(cow().getJumpCount(), 0);
    EXPECT_FLOAT_EQ(cow().getX(), cow().getHomeX() + 34.f);
    cow().jump();
    cow().slide();
    EXPECT_EQ(cow().getJumpCount(), 0);
    EXPECT_FALSE(cow().isSliding());

    // The ride ends on time: 1.1 s coming in and 20 s carrying.
    step(kFrame, 60 * 19);
    // 120 + 1140 frames are 21 s, just short of the 21.1 s at which the ride ends.
    EXPECT_EQ(run().count("endBull"), 0u);
    ASSERT_TRUE(stepUntil([&] { return run().count("endBull") == 1; }, 1.5f));
    // The ride is taken down in order: mBullLeaving is set at the hop, mBullMode goes off at the
    // landing, and mBull becomes null when the bull has gone, so it can still be set while the cow
    // already runs on its own.
    EXPECT_TRUE(cow().mBullLeaving);
    EXPECT_GT(cow().getVelocityY(), 0.f) << "hops off";
    ASSERT_TRUE(stepUntil([&] { return !cow().mBullMode; }, 2.f)) << "landing ends the ride";
    EXPECT_FLOAT_EQ(cow().getY(), 140.f);
    EXPECT_FALSE(cow().isDead());

    // 3 s later the bull has run off the screen and is gone; the cow is exactly home.
    ASSERT_TRUE(stepUntil([&] { return cow().mBull == nullptr; }, 3.5f));
    EXPECT_FALSE(cow().isSmashing());
    EXPECT_FALSE(cow().isInBullMode());
    EXPECT_FLOAT_EQ(cow().getX(), cow().getHomeX());
    EXPECT_FLOAT_EQ(cow().getPositionX(), cow().getHomeX());
}

// Whatever comes its way, the bull breaks it and the cow riding it comes to no harm.
TEST_F(CowPowerUpTest, TheBullBreaksEverythingItMeets)
{
    ASSERT_TRUE(cow().startBullMode(20.f));
    // 1.5 s is past the 1.1 s of coming in, so the cow is being carried before the blocks are put
    // in its way.
    step(kFrame, 90);
    std::vector<Block*> ahead = {
        block(ePhysicsObjectObstacle, 700.f, 125.f, 100.f, 100.f),
        block(ePhysicsObjectCage, 1000.f, 135.f, 110.f, 120.f),
        block(ePhysicsObjectJumper, 1300.f, 145.f, 140.f, 140.f),
        block(ePhysicsObjectObstacle, 1600.f, 330.f, 100.f, 100.f), // at the cow's height
    };
    Block* windmill = block(ePhysicsObjectWindmill, 1900.f, 300.f, 60.f, 400.f);
    step(kFrame, 60 * 6);
    for (Block* item : ahead)
        EXPECT_GE(item->hits, 1);
    EXPECT_EQ(windmill->hits, 0) << "the bull leaves windmills alone";
    EXPECT_FALSE(cow().isDead());
    EXPECT_EQ(run().count("death:3"), 0u);
}

// ---------------------------------------------------------------- milk squirt

TEST_F(CowPowerUpTest, SquirtRunsThreeSecondsAndTheButtonComesBackWhenTheMilkHasGone)
{
    cow().squirt();
    EXPECT_TRUE(cow().isSquirting());
    EXPECT_EQ(effectsPlayed("milk_squirt.ogg"), 1u);
    EXPECT_TRUE(logs().contains("Player::squirt"));
    EXPECT_EQ(run().count("hideSquirt"), 1u);
    ASSERT_EQ(cow().mMilkParticle->getParent(), &cow());
    EXPECT_EQ(cow().mMilkParticle->getZOrder(), -1) << "behind the cow";
    EXPECT_EQ(cow().mMilkParticle->getPosition(), Vec2(-35.f, -22.f)) << "at the running udder";

    cow().squirt();
    EXPECT_EQ(logs().count("Player::squirt ERROR!"), 1u);
    EXPECT_EQ(effectsPlayed("milk_squirt.ogg"), 1u);

    // 170 frames are 2.83 s, still inside the 3 s; the wait after it also covers the milk already
    // in the air.
    step(kFrame, 170);
    EXPECT_TRUE(cow().isSquirting());
    EXPECT_EQ(run().count("showSquirt"), 0u);
    ASSERT_TRUE(stepUntil([&] { return !cow().isSquirting(); }, 3.f));
    EXPECT_TRUE(logs().contains("Player::particleRemoved"));
    EXPECT_EQ(run().count("showSquirt"), 1u);
    // The emitter has left the scene but is still read through mMilkParticle, so the cow must keep
    // its own hold on it.
    EXPECT_EQ(cow().mMilkParticle->getParent(), nullptr);

    // The next squirt comes from the udder of the pose it is made in.
    cow().jump();
    // Made in the same frame as the jump: the place is picked from the pose at the call, 27 px
    // higher than when running.
    cow().squirt();
    EXPECT_EQ(cow().mMilkParticle->getPosition(), Vec2(-35.f, 5.f));
}

TEST_F(CowPowerUpTest, ADeadCowCannotSquirt)
{
    cow().die(eDeathByObstacle);
    cow().squirt();
    EXPECT_FALSE(cow().isSquirting());
    EXPECT_TRUE(logs().contains("Player::squirt ERROR!"));
}

// ---------------------------------------------------------------- shield

TEST_F(CowPowerUpTest, ShieldShowsTheBubbleAndEndsOnItsOwnTime)
{
    cow().startShield(5.f);
    EXPECT_TRUE(cow().mShield);
    engine::Node* effects = cow().mEffectsNode;
    ASSERT_EQ(systemsIn(effects).size(), 1u);
    engine::Sprite* bubble = nullptr;
    for (engine::Node* child : effects->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) bubble = sprite;
    ASSERT_TRUE(cowtest::shows(bubble, "shield_cow.png"));
    EXPECT_EQ(bubble->getPosition(), Vec2(29.f, 0.f));

    step(kFrame, 120);
    // Two seconds in, another 30 s are asked for and ignored. The checks at 290 and 310 frames,
    // 4.83 and 5.17 s, sit on both sides of the first shield's end at 5 s.
    cow().startShield(30.f);
    EXPECT_EQ(systemsIn(effects).size(), 1u) << "a second shield changes nothing";
    step(kFrame, 170);
    EXPECT_TRUE(cow().mShield);
    step(kFrame, 20);
    EXPECT_FALSE(cow().mShield) << "ended 5 s after the start";
    step(kFrame, 30);
    EXPECT_TRUE(effects->getChildren().empty()) << "the bubble has faded out and gone";
}

// The bubble blinks through the shield's time; with reduced motion it stays steady for as long
// and fades out at the same moment.
TEST_F(CowPowerUpTest, WithReducedMotionTheShieldBubbleStaysSteadyInsteadOfBlinking)
{
    RecordingActivity activity;
    for (bool reduced : {false, true}) {
        ReducedMotion::setOn(reduced);
        cow().startShield(3.f);
        engine::Sprite* bubble = nullptr;
        for (engine::Node* child : cow().mEffectsNode->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) bubble = sprite;
        ASSERT_NE(bubble, nullptr);
        // The extra reference keeps the bubble readable after its parent has let it go; release()
        // pairs with it below.
        bubble->retain();
        int lowest = 255;
        // 174 frames are 2.9 s, so the sampling stops before the closing fade, which would lower
        // the opacity in both modes.
        for (int frame = 0; frame < 3 * 60 - 6; ++frame) {
            step(kFrame);
            lowest = std::min(lowest, static_cast<int>(bubble->getOpacity()));
        }
        // Checks both directions: a steady bubble must mean reduced motion, and a dip must mean it
        // is off.
        EXPECT_EQ(lowest == 255, reduced) << "lowest opacity " << lowest;
        step(kFrame, 40);
        EXPECT_EQ(bubble->getParent(), nullptr) << "gone after its fade";
        bubble->release();
        // The shield has to be over here, since startShield() during a running one changes nothing
        // and the next round would get no new bubble.
        EXPECT_FALSE(cow().mShield);
    }
}

// The shield takes the hit: what would kill the cow breaks instead, a windmill does no harm;
// the farmer's fork still gets through.
TEST_F(CowPowerUpTest, ShieldAbsorbsHitsButNotTheFarmer)
{
    holdTheWorld();
    cow().startShield(5.f);
    Block* crate = block(ePhysicsObjectObstacle, 266.f, 140.f, 100.f, 100.f);
    Block* windmill = block(ePhysicsObjectWindmill, 266.f, 300.f, 60.f, 60.f);
    cow().beginContact(crate, crate->getBody(), cow().getTorsoBody());
    cow().beginContact(windmill, windmill->getBody(), cow().getHeadBody());
    EXPECT_EQ(crate->hits, 1);
    EXPECT_FALSE(cow().isDead());

    // Sets the antibiotics to none first, so that the item cannot affect what the farmer's touch
    // does.
    GameApi::sharedGameApi()->setItemCount(eItemAntibiotics, 0);
    Block* farmer = block(ePhysicsObjectEnemy, 200.f, 140.f, 50.f, 50.f);
    cow().beginContact(farmer, farmer->getBody(), cow().getTorsoBody());
    EXPECT_TRUE(cow().isDead());
    EXPECT_EQ(run().count("death:1"), 1u);
}

// ---------------------------------------------------------------- particles

TEST_F(CowPowerUpTest, BoostTrailsAndMagnetSwirlRunForTheirTime)
{
    cow().setBoostParticle(5.f);
    std::vector<engine::ParticleSystemQuad*> trails = systemsIn(cow().mEffectsNode);
    ASSERT_EQ(trails.size(), 2u);
    for (engine::ParticleSystemQuad* trail : trails) {
        EXPECT_FLOAT_EQ(trail->emissionRate, 45.f) << "whatever the life";
        EXPECT_FLOAT_EQ(trail->duration, 5.f);
        EXPECT_EQ(trail->getPosition(), Vec2(-5.f, -8.f));
        EXPECT_EQ(trail->getTotalParticles(), 90u);
    }

    cow().setMagnetParticle(8.f);
    // The swirl hangs on the sprite, whereas the trails hang on the effects node, so each has its
    // own place to look.
    std::vector<engine::ParticleSystemQuad*> swirl = systemsIn(cow().getSprite());
    ASSERT_EQ(swirl.size(), 1u);
    EXPECT_EQ(swirl[0]->emitterMode, engine::ParticleSystem::Mode::eRadius);
    EXPECT_FLOAT_EQ(swirl[0]->emissionRate, 15.f / 1.05f);
    EXPECT_EQ(swirl[0]->getPosition(), Vec2(75.f, 65.f));

    // At 7 s the 5 s trails are over and the 8 s swirl is not; by 10 s its last particles have had
    // time to go as well.
    step(kFrame, 60 * 7);
    EXPECT_TRUE(systemsIn(cow().mEffectsNode).empty()) << "the trails have gone after 5 s";
    EXPECT_EQ(systemsIn(cow().getSprite()).size(), 1u);
    step(kFrame, 60 * 3);
    EXPECT_TRUE(systemsIn(cow().getSprite()).empty());
}

TEST_F(CowPowerUpTest, TakingOffEndsTheBoostTrail)
{
    cow().setBoostParticle(10.f);
    cow().fly(5.f);
    // No step comes between, so fly() has to take the trails away at once instead of letting their
    // 10 s run out.
    EXPECT_TRUE(systemsIn(cow().mEffectsNode).empty());
    EXPECT_FALSE(cow().isBoosting());
}
