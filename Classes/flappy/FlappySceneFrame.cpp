// The flappy game's frame, its columns and its input.
#include "Classes/flappy/FlappyScene.h"

#include "Classes/kit/GameScore.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/level/ObstacleBox.h"
#include "Classes/level/ObstacleHay.h"
#include "Classes/level/ObstacleStone.h"
#include "Classes/level/ObstacleWood.h"
#include "engine/core/KeyCode.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>
#include <cstdlib>

using engine::Vec2;

namespace {

float uniformRandom()
{
    return static_cast<float>(lrand48() * (1.0 / 2147483648.0));
}


} // namespace

void FlappyScene::update(float dt)
{
    // A long stall counts as one frame of limited length, so the world can't leap ahead.
    dt = std::min(dt, kMaxFrameTime);
    updateCameraAndBackgroundPosition(dt);
    updatePhysics(dt);
    if (!mScrolling) return;

    const float d = dt * mGameSpeed;
    Vec2 position = mItemsLayer->getPosition();
    position.x -= d;
    mTotalDistance += d;
    // The layer goes left by d while the spawn line goes right by d in its coordinates, so the
    // line stays still on screen, beyond the right edge.
    mSpawnX += d;
    mRunDistance = static_cast<int>(mTotalDistance / kPixelsPerMetreRun);
    if (mDistanceScore) {
        mDistanceScore->setTargetValue(static_cast<float>(mRunDistance));
        mDistanceScore->setDisplayedValue(static_cast<float>(mRunDistance));
        mDistanceScore->adjustScore();
        if (mDistanceUnit)
            mDistanceUnit->setPositionX((mDistanceScore->getWidth() + 28.f) * mSceneWidth / 800.f);
    }
    // The mark must be passed, not just reached, and at most one is shown per frame.
    if (mNextDistanceFlash < mRunDistance) {
        updateDistanceFlach(mNextDistanceFlash);
        mNextDistanceFlash += 50;
    }
    if (position.x < -kRebaseDistance) rebaseWorld(position);

    // All five layers take the same position, or items, particles and shadows of one object would
    // drift apart.
    mItemsFirstLayer->setPosition(position);
    mItemsBottomLayer->setPosition(position);
    mItemsLayer->setPosition(position);
    mItemsTopLayer->setPosition(position);
    mParticleLayer->setPosition(position);
    updateDynamicItem(d);
}

// ---------------------------------------------------------------- columns

float FlappyScene::gapHeight(int metres)
{
    // The limits are exclusive: at exactly 1000 m the gap is still 332.5 high.
    if (metres > 1500) return 2.5f * kBlockHeight;
    if (metres > 1000) return 3.f * kBlockHeight;
    return 3.5f * kBlockHeight;
}

int FlappyScene::nextGapSlot(int slot, int metres, long r, float u, int slots)
{
    const int step = (r % 2 == 0) ? 1 : -1;
    slot += step;
    const bool twice = (metres > 1000 && u < 0.75f) || (metres > 500 && metres <= 1000 && u < 0.5f) ||
                       (metres > 250 && metres <= 500 && u < 0.2f);
    if (twice) slot += step;
    return std::clamp(slot, 1, slots - 2);
}

void FlappyScene::updateDynamicItem(float)
{
    if (mSpawnX < mNextSpecialX) return;
    // Placed at the due position, not at the spawn line, so columns stand exactly 350 apart
    // whatever the frame's step: 1232, 1582 and so on. The slot is moved afterwards, so the first
    // column uses the starting one.
    addColumn(mNextSpecialX);
    const long r = lrand48();
    mGapSlot = nextGapSlot(mGapSlot, mRunDistance, r, uniformRandom(), mColumnSlots);
    mNextSpecialX += kColumnSpacing;
}

void FlappyScene::addColumn(float x)
{
    float y = 0.f;
    int index = 0;
    // The gap takes one slot but its own height. With the gap in slot 3 before 1000 m, blocks
    // stand at 117, 212 and 307, and the next at 734.5. The index skips the gap, so mixed columns
    // keep alternating across it.
    for (int slot = 0; slot < mColumnSlots; ++slot) {
        if (slot == mGapSlot) {
            y += gapHeight(mRunDistance);
            continue;
        }
        if (Obstacle* block = getObstacle(index, x, y + kColumnBaseY)) mItemsLayer->addChild(block);
        ++index;
        y += kBlockHeight;
    }
}

Obstacle* FlappyScene::getObstacle(int index, float x, float y)
{
    const int m = mRunDistance;
    const bool odd = index % 2 != 0;
    // The limits are inclusive, so 50 m still gives hay. In mixed columns the bottom block has
    // index 0 and is the even kind: a box up to 250 m, wood up to 750 m.
    if (m <= 50) return Hay::create(this, x, y);
    if (m <= 100) return Box::create(this, x, y);
    if (m <= 250) return odd ? static_cast<Obstacle*>(Hay::create(this, x, y)) : Box::create(this, x, y);
    if (m <= 500) return Stone::create(this, x, y);
    if (m <= 750) return odd ? static_cast<Obstacle*>(Stone::create(this, x, y)) : Wood::create(this, x, y);
    if (m <= 1000) return Wood::create(this, x, y);
    return Stone::create(this, x, y);
}

// ---------------------------------------------------------------- input

void FlappyScene::startIfWaiting()
{
    // Works once per game; a tap while paused or after the end doesn't start the world.
    if (mStarted || mPaused || mGameOver) return;
    mStarted = true;
    startScrolling();
}

void FlappyScene::onTouchesBegan(const engine::TouchSet& touches)
{
    GameScene::onTouchesBegan(touches);
    // Comes after the run's handler, so the paused and game-over flags are read as that left them.
    startIfWaiting();
}

void FlappyScene::menuUpPressed(engine::Ref* sender)
{
    GameScene::menuUpPressed(sender);
    startIfWaiting();
}

void FlappyScene::menuDownPressed(engine::Ref* sender)
{
    GameScene::menuDownPressed(sender);
    startIfWaiting();
}

void FlappyScene::keyPressed(int keyCode)
{
    if (keyCode == engine::eKeyP) {
        if (!mGameOver) menuPauseCallback(nullptr);
        return;
    }
    GameScene::keyPressed(keyCode);
}

void FlappyScene::onEnterTransitionDidFinish()
{
    // Calls the engine layer's version directly, bypassing the run's class. A finished run is not
    // resumed.
    engine::Layer::onEnterTransitionDidFinish();
    if (!mRunFinished) resumeIfPausedAll();
}
