// Flight mode: the clouds of the sky band, the ground content cleared and its strips stopped
// while the cow is up there, the farmer's plane, and the way back down.
#include "Classes/actors/Enemy.h"
#include "Classes/actors/EnemyPlane.h"
#include "Classes/kit/ScrollingBackgroundRandomize.h"
#include "Classes/run/GameScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

using engine::Vec2;

namespace {

constexpr const char* kCloudFrame = "cloud_blur.png";
constexpr float kCloudRandomGap = 500.f;
constexpr float kPlaneBandShare = 0.32f;
constexpr int kPlaneZ = 10;

struct CloudStrip {
    bool foreground;
    float parallax;
    float gap;
    float heightShare; // of the view, above the band's bottom plus half a cloud
    float scale;
};

// Two slow strips far behind the cow and two fast ones in front of it.
constexpr CloudStrip kCloudStrips[] = {
    {false, 0.9f, 300.f, 0.7f, 0.5f},
    {false, 0.8f, 500.f, 0.3f, 1.f},
    {true, -0.5f, 400.f, -0.1f, 2.2f},
    {true, -1.2f, 800.f, 0.9f, 3.f},
};

float frameHeight(const char* frameName)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    return frame ? frame->getOriginalSize().height : 0.f;
}

// How far a strip of this parallax has risen with the camera once the camera has risen by
// `rise` (strips follow the camera vertically by 0.4 x parallax of its movement): the clouds
// are placed that much lower, so they stand in the sky band when the cow flies there.
float cameraParallax(float parallax, float rise)
{
    return 0.4f * parallax * rise;
}

} // namespace

void GameScene::enterFlightMode()
{
    mFlightMode = true;
    const float base = getFlightMinY() + frameHeight(kCloudFrame) / 2.f;
    for (const CloudStrip& cloud : kCloudStrips) {
        engine::SpriteBatchNode* batch = cloud.foreground ? mForegroundBatch : mBackgroundBatch;
        ScrollingBackground* strip = ScrollingBackgroundRandomize::scrollingBackgroundRandomizeWithFrameName(
            batch, kCloudFrame, mSceneWidth, cloud.parallax, mGameSpeed, cloud.gap,
            base + cloud.heightShare * mRealH - cameraParallax(cloud.parallax, getFlightMinY()), false,
            kCloudRandomGap, cloud.scale);
        if (!strip) continue;
        addChild(strip);
        mFlightClouds.push_back(strip);
    }
    selectCurrentPowerUp();
}

void GameScene::enterFlightMaxHeight()
{
    destroyAllItems();
    for (ScrollingBackground* strip : mBackgrounds) {
        strip->setMoving(false);
        strip->unscheduleUpdate();
        strip->setTilesVisible(false);
    }
    if (mEnemy) mEnemy->sleep();
    const float u = static_cast<float>(lrand48()) / 2147483648.f;
    const float y = (u - 0.5f) * mRealH * kPlaneBandShare + (getFlightMinY() + getFlightMaxY()) / 2.f;
    if (EnemyPlane* plane = EnemyPlane::create(this, y)) addChild(plane, kPlaneZ);
    mNextSpecialX = mSpawnX;
    mFlyingItems = true;
}

void GameScene::beforeExitFlightMode()
{
    for (ScrollingBackground* strip : mBackgrounds) {
        strip->setTilesVisible(true);
        strip->setMoving(true);
        strip->scheduleUpdate();
    }
}

void GameScene::exitFlightMode()
{
    if (mEnemy) mEnemy->wakeUp();
    // The flying coins go on the next frame, out of the cow's own call-back.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.f),
                                       engine::CallFunc::create(this, &GameScene::destroyAllItems),
                                       engine::CallFunc::create(this, &GameScene::endFlyMode)));
    for (ScrollingBackground* strip : mFlightClouds)
        strip->removeFromParentAndCleanup(true);
    mFlightClouds.clear();
    removePlanes();
    mFlightMode = false;
    selectCurrentPowerUp();
}

void GameScene::endFlyMode()
{
    mFlyingItems = false;
}

// A plane still on its way once the cow is down goes with the sky (its engine stopped).
void GameScene::removePlanes()
{
    std::vector<EnemyPlane*> planes;
    for (engine::Node* child : getChildren())
        if (auto* plane = dynamic_cast<EnemyPlane*>(child)) planes.push_back(plane);
    for (EnemyPlane* plane : planes)
        plane->removeMe();
}
