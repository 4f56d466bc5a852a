/*
 * Drives the cow frame by frame and compares its height, speed, jump count, pictures and sounds
 * with worked-out numbers. The jump tests press a control, step the run with a fixed frame time
 * and take the jump count's return to zero as the sign of a landing. Results depend on the
 * integration step, so the exact checks use the same step as their setup. The last two tests start
 * a run with pictures left out.
 */
#include "tests/actors/PlayerTestRun.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"

#include <algorithm>
#include <cmath>

using cowtest::CowTest;
using cowtest::shows;
using engine::Vec2;

namespace {

// The ground line at 75 plus the cow's half height of 65 puts its centre at 140.
constexpr float kStandingY = 75.f + 65.f;
constexpr float kFrame = 1.f / 60.f;

// Tries frames 1 to count, both included, because the exact frame depends on how long the
// animation has run.
bool showsAnyOf(const engine::Sprite* sprite, const std::string& prefix, int count)
{
    for (int n = 1; n <= count; ++n)
        if (shows(sprite, Utils::getFrameName(prefix, n))) return true;
    return false;
}

} // namespace

TEST_F(CowTest, StandsOnTheGroundRunningWithItsShadowBelow)
{
    EXPECT_EQ(cow().getPosition(), Vec2(266.f, kStandingY));
    EXPECT_FLOAT_EQ(cow().getHalfHeight(), 65.f);
    EXPECT_EQ(run().getPlayer(), &cow());
    EXPECT_EQ(std::count(run().mPlayers.begin(), run().mPlayers.end(), &cow()), 1);
    step(0.1f);
    EXPECT_TRUE(showsAnyOf(cow().getSprite(), "player_run_", 12)) << "the cow runs from the first frame";
    step(kFrame, 60);
    EXPECT_EQ(cow().getPosition(), Vec2(266.f, kStandingY)) << "a cow on the ground does not sink or drift";
}

TEST_F(CowTest, HeldJumpRisesAbout232PixelsAndATapAbout162)
{
    // The heights follow from v²/2g with a start of 825 px/s: 680625 / 2940 is about 232 for a
    // held jump at 0.7 x 2100, and 680625 / 4200 is about 162 for a tap at the full 2100.
    const struct {
        const char* name;
        bool held;
        float lowest, highest;
    } cases[] = {
        // The integration adds about half a frame's rise (7 px at 60 frames a second).
        {"held", true, 230.f, 242.f},
        {"tapped", false, 160.f, 172.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(cow().getJumpCount(), 0);
        cow().jump();
        if (!c.held) cow().jumpReleased();
        float apex = cow().getY();
        // The count goes back to 0 on landing, which ends the loop and leaves the cow ready for
        // the next case.
        while (cow().getJumpCount() > 0) {
            step(kFrame);
            apex = std::max(apex, cow().getY());
        }
        EXPECT_GE(apex - kStandingY, c.lowest);
        EXPECT_LE(apex - kStandingY, c.highest);
        EXPECT_FLOAT_EQ(cow().getY(), kStandingY);
        EXPECT_FLOAT_EQ(cow().getVelocityY(), 0.f);
    }
}

TEST_F(CowTest, SecondJumpRestartsAt825WhereverTheCowIsAndRaisesDust)
{
    cow().jump();
    EXPECT_EQ(run().particleSystems(), 0u) << "a first jump raises no dust";
    step(kFrame, 20);
    const float heightAtSecondJump = cow().getY();
    ASSERT_LT(cow().getVelocityY(), Player::kJumpSpeed);
    cow().jump();
    EXPECT_EQ(cow().getJumpCount(), 2);
    EXPECT_FLOAT_EQ(cow().getVelocityY(), Player::kJumpSpeed);
    EXPECT_FLOAT_EQ(cow().getY(), heightAtSecondJump);
    EXPECT_EQ(run().particleSystems(), 1u);

    step(kFrame, 5);
    const float speed = cow().getVelocityY();
    cow().jump();
    EXPECT_EQ(cow().getJumpCount(), 2) << "there is no third jump";
    EXPECT_FLOAT_EQ(cow().getVelocityY(), speed);

    step(kFrame, 60);
    EXPECT_EQ(run().particleSystems(), 0u) << "the dust goes away by itself";
}

TEST_F(CowTest, JumpDoubleJumpLandingAndSlideEachPlayTheirSound)
{
    cow().jump();
    EXPECT_EQ(effectsPlayed("jump.ogg"), 1u);
    EXPECT_EQ(effectsPlayed("double_jump.ogg"), 0u);
    step(kFrame, 20);
    cow().jump();
    EXPECT_EQ(effectsPlayed("double_jump.ogg"), 1u);
    cow().jump(); // no third jump, no third sound
    EXPECT_EQ(effectsPlayed("jump.ogg") + effectsPlayed("double_jump.ogg"), 2u);
    EXPECT_EQ(effectsPlayed("land.ogg"), 0u) << "nothing lands in the air";
    ASSERT_TRUE(stepUntil([&] { return cow().getJumpCount() == 0; }, 3.f));
    EXPECT_EQ(effectsPlayed("land.ogg"), 1u);
    step(kFrame, 30);
    EXPECT_EQ(effectsPlayed("land.ogg"), 1u) << "running on is silent";

    cow().slide();
    cow().slide();
    EXPECT_EQ(effectsPlayed("slide.ogg"), 1u);
}

// Both jumps used: a press is kept for 0.2 s and made on landing within that time.
TEST_F(CowTest, QueuedJumpIsMadeOnLandingOnlyWhenPressedLessThanAFifthOfASecondBefore)
{
    const float dt = 0.01f;
    auto doubleJump = [&] {
        cow().jump();
        step(dt, 5);
        cow().jump();
    };
    // The first double jump only measures the frames from the second jump to the landing; the
    // cases must use the same step for that number to hold.
    doubleJump();
    int framesToLanding = 0;
    while (cow().getJumpCount() > 0) {
        step(dt);
        ++framesToLanding;
    }
    // Keeps framesToLanding - framesBefore well above zero for the larger case, 25.
    ASSERT_GT(framesToLanding, 50);

    const struct {
        int framesBefore;
        bool made;
    } cases[] = {{15, true}, {25, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesBefore);
        ASSERT_TRUE(stepUntil([&] { return cow().getJumpCount() == 0; }, 3.f, dt));
        doubleJump();
        step(dt, framesToLanding - c.framesBefore);
        ASSERT_EQ(cow().getJumpCount(), 2);
        cow().jump();
        EXPECT_EQ(cow().getJumpCount(), 2) << "kept, not made in the air";
        step(dt, c.framesBefore);
        if (c.made) {
            // Landing and kept jump fall into the same frame: the count goes from 2 to 1, and the
            // speed is the full 825 with no gravity taken off yet.
            EXPECT_EQ(cow().getJumpCount(), 1);
            EXPECT_FLOAT_EQ(cow().getVelocityY(), Player::kJumpSpeed);
        } else {
            EXPECT_EQ(cow().getJumpCount(), 0);
            step(dt, 10);
            EXPECT_FLOAT_EQ(cow().getY(), kStandingY);
        }
    }
}

TEST_F(CowTest, ALongFrameMovesTheCowOnlyAThirtyFifthOfASecond)
{
    for (float dt : {0.1f, 1.f / 35.f}) {
        SCOPED_TRACE(dt);
        ASSERT_TRUE(stepUntil([&] { return cow().getJumpCount() == 0; }, 3.f));
        cow().jump();
        step(dt);
        // The height moves with the speed from before the step, 825 / 35 = 23.57 px, and gravity
        // then takes 1470 / 35 = 42 off, leaving 783. A frame of 0.1 s gives the same, as it is
        // cut to 1/35 s.
        EXPECT_NEAR(cow().getY(), kStandingY + 825.f / 35.f, 1e-3f);
        EXPECT_NEAR(cow().getVelocityY(), 825.f - 0.7f * 2100.f / 35.f, 1e-3f);
    }
}

TEST_F(CowTest, FallingNeverGetsFasterThan1050PixelsASecond)
{
    cow().dropFrom(3000.f);
    float slowest = 0.f;
    int framesAtTerminalSpeed = 0;
    while (cow().isFreeFalling()) {
        step(1.f / 35.f);
        slowest = std::min(slowest, cow().getVelocityY());
        // The exact comparison works because the speed is clamped to the constant itself.
        framesAtTerminalSpeed += cow().getVelocityY() == Player::kTerminalSpeed ? 1 : 0;
        ASSERT_LT(framesAtTerminalSpeed, 1000);
    }
    EXPECT_FLOAT_EQ(slowest, -1050.f);
    // At 1050 px/s one step is 30 px, so more than 50 of them cover over 1500 px at the cap.
    EXPECT_GT(framesAtTerminalSpeed, 50);
    EXPECT_FLOAT_EQ(cow().getY(), kStandingY);
    EXPECT_EQ(cow().getJumpCount(), 0);
}

TEST_F(CowTest, PressingJumpWhileDroppingWithNoJumpLeftIsLoggedAndKept)
{
    cow().dropFrom(400.f);
    // Set by hand, since a drop alone does not use up the jumps.
    cow().mJumpCount = 2;
    cow().jump();
    EXPECT_TRUE(logs().contains("Jump while falling!"));
    EXPECT_TRUE(cow().isFreeFalling());
    EXPECT_FLOAT_EQ(cow().getVelocityY(), 0.f) << "no jump is made in the air";
    ASSERT_TRUE(stepUntil([&] { return !cow().isFreeFalling(); }, 3.f));
    // Pressed long before landing: dropped.
    EXPECT_EQ(cow().getJumpCount(), 0);
}

TEST_F(CowTest, SlideControlHeldInTheAirFallsHarderAndBecomesASlideOnLanding)
{
    cow().jump();
    // Letting go first puts normal gravity back, so the speed lost in the measured frame comes
    // from the slide control alone.
    cow().jumpReleased();
    step(kFrame, 10);
    cow().slide();
    EXPECT_FALSE(cow().isSliding()) << "no slide in the air";
    const float before = cow().getVelocityY();
    step(kFrame);
    EXPECT_NEAR(cow().getVelocityY(), before - Player::kSlideGravity * kFrame, 1e-3f);

    ASSERT_TRUE(stepUntil([&] { return cow().getJumpCount() == 0; }, 2.f));
    EXPECT_TRUE(cow().isSliding());
    step(kFrame);
    EXPECT_EQ(cow().getSprite()->getPosition(), Vec2(Player::kSlideSpriteOffsetX, 0.f));
    EXPECT_TRUE(showsAnyOf(cow().getSprite(), "player_slide_start_", 3) ||
                showsAnyOf(cow().getSprite(), "player_slide_", 4));

    cow().endSlide();
    EXPECT_FALSE(cow().isSliding());
    EXPECT_FLOAT_EQ(cow().mGravity, Player::kGravity);
}

TEST_F(CowTest, SlideControlReleasedInTheAirRestoresGravityAndNoSlideFollows)
{
    cow().jump();
    cow().jumpReleased();
    step(kFrame, 5);
    cow().slide();
    // The control is up again before the landing, so there is no held press left to turn into a
    // slide.
    cow().endSlide();
    EXPECT_FLOAT_EQ(cow().mGravity, Player::kGravity);
    ASSERT_TRUE(stepUntil([&] { return cow().getJumpCount() == 0; }, 2.f));
    EXPECT_FALSE(cow().isSliding());
}

TEST_F(CowTest, SlideEndsByItselfAfterItsStartAndSixtyLoops)
{
    // Start 3 x 0.04 s, then 60 loops of 4 x 0.06 s: 14.52 s in all.
    cow().slide();
    EXPECT_TRUE(cow().isSliding());
    // 14.45 s is just short of the end at 14.52 s; the next 0.15 s takes the clock to 14.6 s, past
    // it.
    advance(14.45f);
    EXPECT_TRUE(cow().isSliding());
    EXPECT_EQ(cow().getSprite()->getPosition(), Vec2(Player::kSlideSpriteOffsetX, 0.f));
    advance(0.15f);
    EXPECT_FALSE(cow().isSliding());
    advance(0.2f);
    EXPECT_EQ(cow().getSprite()->getPosition(), Vec2(0.f, 0.f));
    EXPECT_TRUE(showsAnyOf(cow().getSprite(), "player_run_", 12)) << "back on its legs";
}

TEST_F(CowTest, JumpOutOfASlideEndsItAndSlideNeedsTheGround)
{
    cow().slide();
    step(kFrame, 10);
    // Jumping has to undo the slide's state and its heavier gravity at once, and the picture's
    // offset by the next frame.
    cow().jump();
    EXPECT_FALSE(cow().isSliding());
    EXPECT_EQ(cow().getJumpCount(), 1);
    EXPECT_FLOAT_EQ(cow().mGravity, Player::kGravity);
    step(kFrame);
    EXPECT_EQ(cow().getSprite()->getPosition(), Vec2(0.f, 0.f));
    EXPECT_TRUE(showsAnyOf(cow().getSprite(), "player_jump_", 6));

    cow().slide();
    EXPECT_FALSE(cow().isSliding());
}

TEST_F(CowTest, RunAnimationKeepsPaceWithTheRunSpeed)
{
    // The delay is 7.5 / speed, so 320 px/s gives 0.0234 s a picture. At 5000 the quotient of
    // 0.0015 is raised to the floor of 0.01, and a speed of zero or less gives 1 s instead of a
    // division by zero.
    const struct {
        float speed;
        float delay;
    } cases[] = {
        {320.f, 7.5f / 320.f}, {640.f, 7.5f / 640.f}, {5000.f, 0.01f}, {0.f, 1.f}, {-20.f, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        cow().updateSpeed(c.speed);
        EXPECT_FLOAT_EQ(cow().mRunAnimation->getDelayPerUnit(), c.delay);
        // The action already running must change too, not just the animation it plays: at 320 px/s
        // its 12 pictures last 0.28 s.
        EXPECT_FLOAT_EQ(cow().mRunAction->getInnerAction()->getDuration(), 12.f * c.delay);
    }
}

TEST_F(CowTest, ShadowStaysOnTheGroundLineWideningAndFadingAsTheCowRises)
{
    // Closeness is 75 / y^0.81 held between 0.2 and 1. At 140 the quotient is about 1.37 and is
    // cut to 1; at 1000 it is 0.279, for a scale of 3.05 and an opacity of 13; at 100000 it is
    // 0.007 and is raised to 0.2. Zero and negative heights count as 1.
    const struct {
        float y;
        float closeness;
    } cases[] = {
        {140.f, 1.f}, {0.f, 1.f}, {-30.f, 1.f}, {1000.f, 75.f / std::pow(1000.f, 0.81f)}, {100000.f, 0.2f},
    };
    engine::Node* shadowLayer = run().getShadowLayer();
    ASSERT_EQ(shadowLayer->getChildrenCount(), 1u);
    auto* shadow = static_cast<engine::Sprite*>(shadowLayer->getChildren()[0]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        cow().setPosition(Vec2(250.f, c.y));
        EXPECT_EQ(shadow->getPosition(), Vec2(250.f, 80.f));
        EXPECT_NEAR(shadow->getScale(), 0.85f / c.closeness, 1e-3f);
        EXPECT_EQ(static_cast<int>(shadow->getOpacity()), static_cast<int>(c.closeness * 50.f));
    }
}

TEST_F(CowTest, SensorsFollowTheCowInTheGameLayerWhileTheCameraRises)
{
    cow().dropFrom(1500.f);
    ASSERT_TRUE(stepUntil([&] { return run().getPositionY() < -200.f; }, 3.f))
        << "the camera follows the cow up";
    // The cow holds still somewhere new: only the run's frame can bring its bodies there.
    cow().unscheduleUpdate();
    const Vec2 at = cow().getPosition() + Vec2(-40.f, 60.f);
    cow().setPosition(at);
    step(kFrame);
    ASSERT_LT(run().getPositionY(), -200.f) << "the game layer is not the screen";
    struct Sensor {
        const char* name;
        const b2Body* body;
        Vec2 offset;
    };
    const Sensor sensors[] = {{"main", cow().getMainBody(), Vec2(0.f, 0.f)},
                              {"torso", cow().getTorsoBody(), Vec2(0.f, -5.f)},
                              {"feet", cow().getFeetBody(), Vec2(5.f, -47.f)},
                              {"head", cow().getHeadBody(), Vec2(10.f, 37.f)}};
    for (const Sensor& sensor : sensors) {
        SCOPED_TRACE(sensor.name);
        ASSERT_NE(sensor.body, nullptr);
        // Box2D works in metres, here 32 px each, and the bodies live in game layer coordinates;
        // screen coordinates would be off by the camera's 200 px or more.
        EXPECT_NEAR(sensor.body->GetPosition().x * 32.f, at.x + sensor.offset.x, 1e-3f);
        EXPECT_NEAR(sensor.body->GetPosition().y * 32.f, at.y + sensor.offset.y, 1e-3f);
    }
}

// ---------------------------------------------------------------- missing art

namespace {

// Leaves it to each test to fill the frame cache before the run starts, so that pictures can be
// left out.
class CowArtTest : public engine::testing::HeadlessTest {
protected:
    engine::testing::LogCapture mLogs;
};

} // namespace

TEST_F(CowArtTest, WithoutItsPicturesThereIsNoCowAndTheRunGoesOn)
{
    cowtest::addFrame("shadow.png", 120.f, 28.f);
    cowtest::CowRun* run = cowtest::CowRun::start();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->cow(), nullptr);
    // The shadow's picture is in the cache, so a shadow could be made even though the cow cannot;
    // it must not stay in the layer.
    EXPECT_EQ(run->getShadowLayer()->getChildrenCount(), 0u) << "nothing of the cow is left behind";
    EXPECT_TRUE(run->mPlayers.empty());
    step(kFrame, 30);
    EXPECT_GT(run->getTotalDistance(), 0.0);
}

TEST_F(CowArtTest, WithoutDustOrMilkPicturesTheCowStillJumpsTwice)
{
    cowtest::addCowFrames();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("dust.png");
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("milk.png");
    cowtest::CowRun* run = cowtest::CowRun::start();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->cow(), nullptr);
    run->cow()->jump();
    step(kFrame, 10);
    run->cow()->jump();
    EXPECT_EQ(run->cow()->getJumpCount(), 2);
    EXPECT_FLOAT_EQ(run->cow()->getVelocityY(), Player::kJumpSpeed);
    EXPECT_EQ(run->particleSystems(), 0u);
}
