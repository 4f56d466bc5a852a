// The flappy cow: hovering until the first tap, the kick, gravity and the ceiling, and death
// on the ground line or on touching a block (a coin is harmless).
#include "tests/flappy/FlappyTestSupport.h"

#include "Classes/actors/Coin.h"
#include "Classes/level/ObstacleHay.h"
#include "Classes/progress/ReducedMotion.h"
#include "engine/core/KeyCode.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace flappytest;

namespace {

class FlappyCow : public FlappyTest {};

TEST_F(FlappyCow, WaitsForTheFirstTapThenKicksAndScrolls)
{
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game && game->cow());
    FlappyPlayer* cow = game->cow();
    const float startY = cow->getY();
    EXPECT_NEAR(startY, game->mRealH / 2.f + cow->getHalfHeight(), 0.01f);
    frames(120);
    EXPECT_FLOAT_EQ(cow->getY(), startY) << "the cow fell before the first tap";
    EXPECT_FALSE(game->mScrolling);
    EXPECT_DOUBLE_EQ(game->mTotalDistance, 0.0);

    tap(600.f, 240.f);
    EXPECT_TRUE(game->isStarted());
    EXPECT_TRUE(cow->isStarted());
    EXPECT_TRUE(game->mScrolling);
    EXPECT_FLOAT_EQ(cow->getVelocityY(), FlappyPlayer::kKickSpeed);
    frames(10);
    EXPECT_GT(game->mTotalDistance, 0.0);
}

// 550 px/s against 2100 px/s^2: 72 px up, plus half a frame's step at 550 px/s (the cow
// moves before gravity acts in each frame), then down again; the left half of the screen
// kicks as the right half does, and so do the keys.
TEST_F(FlappyCow, AKickRisesAbout72Pixels)
{
    const float frameTimes[] = {1.f / 60.f, 1.f / 30.f};
    for (float dt : frameTimes) {
        OpenFlappy* game = OpenFlappy::start();
        ASSERT_TRUE(game && game->cow());
        FlappyPlayer* cow = game->cow();
        tap(100.f, 240.f);
        const float startY = cow->getY();
        float highest = startY;
        for (int i = 0; i < static_cast<int>(0.5f / dt); ++i) {
            step(dt);
            highest = std::max(highest, cow->getY());
        }
        const float expected = 550.f * 550.f / (2.f * 2100.f) + 550.f * dt / 2.f;
        EXPECT_NEAR(highest - startY, expected, 2.f) << "at dt " << dt;
        EXPECT_LT(cow->getY(), highest);
        EXPECT_GT(cow->getRotationDegrees(), 0.f) << "the nose goes down while falling";

        const float beforeKey = cow->getY();
        keyPress(engine::eKeySpace);
        keyRelease(engine::eKeySpace);
        EXPECT_FLOAT_EQ(cow->getVelocityY(), FlappyPlayer::kKickSpeed);
        step(dt);
        EXPECT_GT(cow->getY(), beforeKey);
    }
}

TEST_F(FlappyCow, TouchesWhilePausedDoNothing)
{
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game && game->cow());
    game->mPaused = true;
    tap(600.f, 240.f);
    EXPECT_FALSE(game->isStarted());
    EXPECT_FALSE(game->cow()->isStarted());
    EXPECT_FLOAT_EQ(game->cow()->getVelocityY(), 0.f);
}

TEST_F(FlappyCow, NeverRisesAbove1405)
{
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game && game->cow());
    // 9 px a frame from mid-screen reaches the top in about 120 frames, before any column.
    for (int i = 0; i < 170; ++i) {
        game->menuUpPressed(nullptr);
        frames(1);
        ASSERT_LE(game->cow()->getY(), FlappyPlayer::kMaxY);
    }
    EXPECT_FLOAT_EQ(game->cow()->getY(), FlappyPlayer::kMaxY);
    EXPECT_FALSE(game->cow()->isDead());
}

// One tap, then nothing: the cow falls through the ground line at y 75 and the game ends
// with its score screen.
TEST_F(FlappyCow, DiesAtTheGroundLine)
{
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game && game->cow());
    FlappyPlayer* cow = game->cow();
    tap(600.f, 240.f);
    float lowestAlive = cow->getY();
    int frame = 0;
    for (; frame < 600 && !cow->isDead(); ++frame) {
        lowestAlive = cow->getY();
        frames(1);
    }
    ASSERT_TRUE(cow->isDead());
    EXPECT_GE(lowestAlive, FlappyPlayer::kGroundLineY);
    EXPECT_LT(cow->getY(), FlappyPlayer::kGroundLineY);
    EXPECT_FALSE(game->mScrolling);
    advance(5.5f); // the fall, then the save-me offer goes by
    EXPECT_TRUE(game->mGameOver);
    EXPECT_TRUE(game->mRunFinished);
    EXPECT_NE(game->getScoreScreen(), nullptr);
}

TEST_F(FlappyCow, DiesOnTouchingABlockButNotACoin)
{
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game && game->cow());
    FlappyPlayer* cow = game->cow();
    tap(600.f, 240.f);
    const float y = cow->getY();
    Coin* coin = Coin::create(game, cow->getX(), y, 0);
    ASSERT_TRUE(coin);
    game->getItemsLayer()->addChild(coin);
    frames(2);
    EXPECT_FALSE(cow->isDead()) << "a coin killed the cow";

    Hay* hay = Hay::create(game, cow->getX() - 40.f, cow->getY() - 60.f);
    ASSERT_TRUE(hay);
    game->getItemsLayer()->addChild(hay);
    frames(2);
    EXPECT_TRUE(cow->isDead());
    EXPECT_FALSE(game->mScrolling);
}

// The crash shakes the screen, unless the player asked for reduced motion.
TEST_F(FlappyCow, TheCrashShakesTheScreenOnlyWithoutReducedMotion)
{
    for (bool reduced : {false, true}) {
        ReducedMotion::setOn(reduced);
        OpenFlappy* game = OpenFlappy::start();
        ASSERT_TRUE(game && game->cow());
        FlappyPlayer* cow = game->cow();
        tap(600.f, 240.f);
        Hay* hay = Hay::create(game, cow->getX() - 40.f, cow->getY() - 60.f);
        ASSERT_TRUE(hay);
        game->getItemsLayer()->addChild(hay);
        bool shook = false;
        for (int frame = 0; frame < 30; ++frame) {
            frames(1);
            shook = shook || game->getPositionX() != 0.f;
        }
        EXPECT_TRUE(cow->isDead());
        EXPECT_EQ(shook, !reduced) << (reduced ? "reduced motion" : "full motion");
    }
}

} // namespace
