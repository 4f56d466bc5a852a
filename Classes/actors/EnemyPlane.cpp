/*
 * Flies the farmer's plane once across the screen and then removes it. init builds the sprite and
 * body and draws the side it comes from, which settles a sequence of actions; that sequence calls
 * onShown after the start delay and removeMe at its end. The engine sound begun in onShown runs
 * until stopEngineSound, called by removeMe or else by the destructor, with mEngineSoundPlaying
 * keeping it to one stop.
 */
#include "Classes/actors/EnemyPlane.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

using engine::Vec2;

namespace {

constexpr float kViewWidth = 800.f;
constexpr float kBodyShare = 0.7f;
constexpr float kEngineSoundInterval = 0.2f;
constexpr float kAcrossTime = 6.f;
constexpr float kBehindX = 400.f;
constexpr float kHoldTime = 2.f;
constexpr float kOvertakeTime = 3.f;

} // namespace

EnemyPlane* EnemyPlane::create(GameInterface* gameInterface, float y)
{
    auto* plane = new EnemyPlane(gameInterface);
    if (!plane->init(y)) {
        delete plane;
        return nullptr;
    }
    plane->autorelease();
    return plane;
}

EnemyPlane::~EnemyPlane()
{
    // The flag is still set if the plane goes before its path has ended, for instance when the
    // whole run is torn down; the sound would otherwise go on without it.
    if (mEngineSoundPlaying) {
        stopEngineSound("~EnemyPlane stopEffect %d");
    }
    engine::log("~EnemyPlane");
    PhysicsObject::destroyBody(mBody);
}

bool EnemyPlane::init(float y)
{
    mSprite = engine::Sprite::createWithSpriteFrameName("farmer_fly_01.png");
    if (!mSprite) {
        engine::logWarning("EnemyPlane: missing farmer_fly_01.png");
        return false;
    }
    mSprite->setPosition(Vec2(0.f, 0.f));
    addChild(mSprite);
    if (engine::Animate* fly = Utils::getAnimateAction("farmer_fly_", 0, 6, kFrameDelay, 0))
        mSprite->runAction(engine::RepeatForever::create(fly));

    const engine::Size size = mSprite->getContentSize();
    mBody = createBody(Vec2(0.f, 0.f));
    addBoxFixture(mBody, kBodyShare * size.width, kBodyShare * size.height, kFilterFarmer);

    const float width = size.width;
    // The draw lies between 0 and 2147483647, so the quotient is at least 0 and below 1; a draw of
    // 1073741824 gives exactly 0.5 and so the left side.
    mFromRight = static_cast<double>(lrand48()) / 2147483648.0 > 0.5;
    engine::Sequence* path = nullptr;
    if (mFromRight) {
        setPosition(Vec2(width + kViewWidth, y));
        mSprite->setFlipX(true);
        path = engine::Sequence::create(
            engine::DelayTime::create(kStartDelay), engine::CallFunc::create(this, &EnemyPlane::onShown),
            engine::EaseSineIn::create(engine::MoveTo::create(kAcrossTime, Vec2(-width, y))),
            engine::CallFunc::create(this, &EnemyPlane::removeMe));
    } else {
        setPosition(Vec2(-width, y));
        // From the left he takes 6 seconds to reach x 400, holds there for 2 and needs 3 more to
        // leave on the right: 11 after the delay, against 6 from the right.
        path = engine::Sequence::create(
            engine::DelayTime::create(kStartDelay), engine::CallFunc::create(this, &EnemyPlane::onShown),
            engine::EaseSineOut::create(engine::MoveTo::create(kAcrossTime, Vec2(kBehindX, y))),
            engine::DelayTime::create(kHoldTime),
            engine::EaseSineIn::create(engine::MoveTo::create(kOvertakeTime, Vec2(width + kViewWidth, y))),
            engine::CallFunc::create(this, &EnemyPlane::removeMe));
    }
    path->setTag(kPathActionTag);
    runAction(path);
    return true;
}

void EnemyPlane::onShown()
{
    engine::log("EnemyPlane::onShown()");
    const int id = SoundPlayer::sharedSoundPlayer()->playEffect("plane.wav", kEngineSoundInterval, true);
    // An effect held back or refused leaves nothing to stop.
    mEngineSoundPlaying = id >= 0;
    // 0 can be a real id, so mEngineSoundPlaying and not the id tells whether there is a sound to
    // stop.
    mEngineSoundId = id >= 0 ? static_cast<unsigned int>(id) : 0u;
    scheduleOnce(&EnemyPlane::playInAirSound, kInAirSoundDelay);
}

void EnemyPlane::playInAirSound(float)
{
    SoundPlayer::sharedSoundPlayer()->playEffect(
        (lrand48() & 1) != 0 ? "farmer_run_as_fast.wav" : "farmer_yeah_ha.wav", 0.f);
}

void EnemyPlane::stopEngineSound(const char* logFormat)
{
    mEngineSoundPlaying = false;
    engine::AudioEngine::getInstance()->stopEffect(mEngineSoundId);
    engine::log(logFormat, static_cast<int>(mEngineSoundId));
}

void EnemyPlane::removeMe()
{
    if (mEngineSoundPlaying) stopEngineSound("EnemyPlane removeMe stopEffect %d");
    destroy(true);
}

void EnemyPlane::destroy(bool removeNode)
{
    PhysicsObject::destroyBody(mBody);
    if (!removeNode) return;
    if (mSprite) mSprite->removeFromParentAndCleanup(true);
    mSprite = nullptr;
    // Comes last, since the parent may hold the last reference to the plane.
    if (getParent()) removeFromParentAndCleanup(true);
}
