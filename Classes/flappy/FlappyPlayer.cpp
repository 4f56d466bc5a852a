/*
 * Moves the cow with its own vertical speed and tilt, and ends the game on a fatal touch or at the
 * ground line. A tap sets the speed, update turns it into height every frame, and both the ground
 * check and beginContact lead to die. A revival sets mFlying, which shuts out update, taps and
 * contacts while timed actions carry the cow to mid-screen; doneFlyUp then clears the flag and
 * gives it a kick.
 */
#include "Classes/flappy/FlappyPlayer.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/SoundPlayer.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr float kMainWidthScale = 0.7f;
constexpr float kMainHeightScale = 0.6f;
constexpr float kFeetWidth = 40.f, kFeetHeight = 15.f;
constexpr float kTorsoWidth = 50.f, kTorsoHeight = 40.f;
constexpr float kHeadWidth = 40.f, kHeadHeight = 15.f;
// Degrees per second: the nose drops slowly while falling and comes up fast while rising.
constexpr float kNoseDownRate = 90.f;
constexpr float kNoseUpRate = 270.f;
constexpr float kMaxNoseDown = 90.f;
constexpr float kWingsInterval = 0.05f;

} // namespace

FlappyPlayer* FlappyPlayer::create(GameInterface* gameInterface, float speed, float x, float y)
{
    auto* player = new FlappyPlayer(gameInterface, speed);
    if (!player->init(x, y)) {
        delete player;
        return nullptr;
    }
    if (player->mSprite && player->mFlyAction) {
        player->mSprite->stopAllActions();
        player->mSprite->runAction(player->mFlyAction);
    }
    player->autorelease();
    return player;
}

void FlappyPlayer::initBodies()
{
    createSensorBodies(kMainWidthScale, kMainHeightScale, engine::Size(kFeetWidth, kFeetHeight),
                       engine::Size(kTorsoWidth, kTorsoHeight), engine::Size(kHeadWidth, kHeadHeight));
}

// Whole frame steps, not capped: the kick and the fall are the same at any frame rate.
void FlappyPlayer::update(float dt)
{
    // Without the first tap there is no gravity, so the cow hovers where it was created.
    if (mDead || mFlying || !mStarted) return;
    // The height uses the speed from before this frame's gravity: after a tap, a 0.02 s frame
    // lifts the cow the full 11 units.
    mY += mVelocityY * dt;
    mVelocityY = std::max(mVelocityY - mGravity * dt, kTerminalSpeed);
    if (mVelocityY < 0.f)
        mRotation = std::min(mRotation + kNoseDownRate * dt, kMaxNoseDown);
    else
        mRotation = std::max(mRotation - kNoseUpRate * dt, 0.f);
    // Only the height is held at the ceiling; the speed is kept, so the cow stays there until
    // gravity turns it downwards.
    mY = std::min(mY, mMaxY);
    setPosition(Vec2(mX, mY));
    if (mSprite) mSprite->setRotation(mRotation);
    if (mY < kGroundLineY) {
        playEffect("cow_hit.wav");
        die(eDeathByCrash);
    }
}

void FlappyPlayer::handleTap()
{
    if (mDead || mFlying) return;
    mStarted = true;
    // The kick replaces the speed instead of adding to it, so a tap works equally well in a fast
    // fall.
    mVelocityY = kKickSpeed;
    SoundPlayer::sharedSoundPlayer()->playEffect("wings.wav", kWingsInterval);
}

void FlappyPlayer::beginContact(PhysicsObject* other, b2Body*, b2Body* ownBody)
{
    if (ownBody == mMainBody || mDead || mFlying || !other) return;
    if (other->getPhysicsObjectType() == ePhysicsObjectCoin) return;
    if (mGameInterface) mGameInterface->shake();
    playEffect("cow_hit.wav");
    die(eDeathByCrash);
}

void FlappyPlayer::fly(float)
{
    if (mFlying || !mGameInterface) return;
    if (mEffectsNode) mEffectsNode->removeAllChildren();
    mFlying = true;
    mSmashing = true;
    mFlyAnimation = true;
    mFlyUpDone = false;
    mDead = false;
    clearContacts();
    if (mSprite) {
        // The sprite's own offset is moved into the node before it is zeroed, so the cow doesn't
        // jump on screen.
        mY = getPositionY() + mSprite->getPositionY();
        setPosition(Vec2(mX, mY));
        mSprite->setPosition(Vec2(0.f, 0.f));
        mSprite->stopAllActions();
        if (mFlyAction) mSprite->runAction(mFlyAction);
        mSprite->runAction(engine::RotateTo::create(kRevivalTime, 0.f));
    }
    mRotation = 0.f;
    // mY already holds the end of the move; update is off until then and carries on from this
    // height.
    mY = mGameInterface->getRealH() / 2.f;
    runAction(engine::Sequence::create(engine::MoveTo::create(kRevivalTime, Vec2(mX, mY)),
                                       engine::CallFunc::create(this, &FlappyPlayer::doneFlyUp)));
    mGameInterface->endShake();
    mGameInterface->enterFlightMaxHeight();
}

void FlappyPlayer::doneFlyUp()
{
    mFlyUpDone = true;
    mVelocityY = kRevivalKick;
    mDead = false;
    mFlying = false;
    mSmashing = false;
    mFlyAnimation = false;
}
