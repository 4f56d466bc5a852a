// The cow's vertical motion: the per-frame integration of its jump, double jump, queued jump,
// falls and slides.

#include "Classes/actors/Player.h"

#include "Classes/actors/PlayerPoses.h"
#include "Classes/contracts/GameInterface.h"
#include "Classes/progress/ReducedMotion.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr int kDustZ = 1;

} // namespace

// Each frame takes one of three ways: flight hands over to updateFlight, a dead or standing cow is
// left where it is, and an airborne cow gets one integration step. Contacts never move mY through
// the air; landOn raises mGroundY, and the step here compares against it.
void Player::update(float dt)
{
    // Counted before dt is capped, so the queue window is measured in real frame time even when a
    // slow frame moves the cow by kMaxStep only.
    if (mJumpQueued) mQueuedJumpTime += dt;
    dt = std::min(dt, kMaxStep);
    if (mFlying) {
        updateFlight(dt);
        return;
    }
    if (mDead) return;
    // Standing or running on something.
    if (mJumpCount == 0 && !mFalling) return;

    mY += mVelocityY * dt;
    if (mJumpHeld) {
        mVelocityY -= kHeldGravityFactor * mGravity * dt;
        // The lighter gravity ends at the top of the jump, so the way down is at full gravity even
        // with the press still held.
        if (mVelocityY <= 0.f) mJumpHeld = false;
    } else {
        mVelocityY -= mGravity * dt;
    }
    // With the capped step the cow drops at most 1050 x 0.02857 = 30 px per update.
    mVelocityY = std::max(mVelocityY, kTerminalSpeed);

    const float standingY = mGroundY + mHalfHeight;
    // On the bull the cow jumps onto its back from below: it lands only on the way down.
    const bool landed = mY < standingY && (!mBullMode || mVelocityY <= 0.f);
    // Speed and mFalling are cleared before the calls below because a queued jump may start inside
    // them: jump() sets a new upward speed, which must survive, and takes its falling branch if
    // mFalling is still set.
    if (landed) {
        mY = standingY;
        mVelocityY = 0.f;
        mFalling = false;
        if (mFlyAnimation && !mFlying)
            endFlyAnimation();
        else if (mJumpCount > 0)
            stopJump();
        else
            checkForQueuedJump();
    }

    if (mBullMode) {
        // At most 150 x 0.02857, about 4.3 px, per update; min and max stop the drift exactly on
        // mTargetX.
        const float step = kBullDriftSpeed * dt;
        if (mX < mTargetX)
            mX = std::min(mX + step, mTargetX);
        else if (mX > mTargetX)
            mX = std::max(mX - step, mTargetX);
    }
    setPosition(Vec2(mX, mY));
}

void Player::updateFlight(float dt)
{
    // The climb to flight height is an action of its own.
    if (!mFlyUpDone || !mGameInterface) return;
    // Up and down held together, or neither, keep the height. The limits apply to the cow's edges,
    // hence the half height.
    if (mUpHeld && !mDownHeld)
        mY = std::min(mY + kFlightSpeed * dt, mGameInterface->getFlightMaxY() - mHalfHeight);
    else if (mDownHeld && !mUpHeld)
        mY = std::max(mY - kFlightSpeed * dt, mGameInterface->getFlightMinY() + mHalfHeight);
    setPosition(Vec2(mX, mY));
}

void Player::jump()
{
    if (mFlying) {
        mUpHeld = true;
        return;
    }
    if (mDead) return;
    if (!mFalling) {
        if (mBullMode) return;
        // Ending the slide puts normal gravity back before the rise; under kSlideGravity a held
        // jump would peak near 119 px instead of 232.
        if (mSliding) endSlide();
        // Counts 0 and 1 allow a jump, so a third press in the air is only remembered, and its
        // clock starts again with each press.
        if (mJumpCount >= 2) {
            mJumpQueued = true;
            mQueuedJumpTime = 0.f;
            return;
        }
        if (mJumpCount == 1) setDoubleJumpParticle();
        ++mJumpCount;
        playEffect(mJumpCount == 2 ? "double_jump.wav" : "jump.wav");
        mJumpHeld = true;
        mVelocityY = kJumpSpeed;
        startJumpPose();
        return;
    }
    if (mJumpCount != 0) {
        engine::logDebug("Jump while falling!");
        mJumpQueued = true;
        mQueuedJumpTime = 0.f;
        return;
    }
    // Walked off an edge without jumping: the fall turns into the last jump.
    mFalling = false;
    mJumpCount = 2;
    mJumpHeld = true;
    mVelocityY = kJumpSpeed;
    setDoubleJumpParticle();
    playEffect("double_jump.wav");
    startJumpPose();
}

void Player::jumpReleased()
{
    if (mFlying)
        mUpHeld = false;
    else
        mJumpHeld = false;
}

void Player::checkForQueuedJump()
{
    if (mJumpQueued) {
        // Cleared before jump(), which can queue the press again when no jump is left. A press
        // 0.15 s before landing jumps; one 0.25 s before is dropped.
        mJumpQueued = false;
        if (mQueuedJumpTime < kQueuedJumpWindow)
            jump();
        else
            mQueuedJumpTime = 0.f;
        return;
    }
    // The slide control is still held since it was pressed in the air.
    if (mGravity == kSlideGravity && !mSliding) slide();
}

void Player::stopJump()
{
    if (mJumpCount <= 0 || mFlying) return;
    playEffect("land.wav");
    if (mBullMode && !mBullLeaving) {
        // Crouched on the bull's back.
        mJumpCount = 0;
        if (mSprite) {
            mSprite->stopAllActions();
            runOnSprite(engine::Sequence::create(
                mSlideStartAction, engine::CallFunc::create(this, &Player::loopAnimationSlide)));
        }
        showSlideFrame();
        return;
    }
    // Bull mode and the jump count must be reset before the queued jump is looked at: jump()
    // ignores presses on the bull and would queue again at a count of 2. The run pose comes first
    // so that a jump or slide started there replaces it.
    mBullMode = false;
    showRunPose();
    mJumpCount = 0;
    checkForQueuedJump();
}

void Player::loopAnimationSlide()
{
    if (mSprite && mSlideLoopAction) mSprite->runAction(engine::RepeatForever::create(mSlideLoopAction));
}

void Player::slide()
{
    // Also set in the air, where it makes the cow drop faster and tells checkForQueuedJump on
    // landing that a slide is still wanted.
    if (!mBullMode) mGravity = kSlideGravity;
    if (mFlying) {
        mDownHeld = true;
        return;
    }
    if (mDead || mJumpCount != 0 || mFalling || mSliding || mBullMode) return;
    mSliding = true;
    playEffect("slide.wav");
    if (mSprite) {
        mSprite->stopAllActions();
        engine::Repeat* loops =
            mSlideLoopAction ? engine::Repeat::create(mSlideLoopAction, kSlideLoops) : nullptr;
        runOnSprite(engine::Sequence::create(mSlideStartAction, loops,
                                             engine::CallFunc::create(this, &Player::endSlide)));
    }
    showSlideFrame();
}

void Player::endSlide()
{
    // Restored even when no slide is running, so letting go in the air ends the fast drop and
    // cancels the slide on landing.
    mGravity = kGravity;
    if (mFlying) {
        mDownHeld = false;
        return;
    }
    if (!mSliding || mBullMode) return;
    // From here a new head contact counts as a hit again, while one made during the slide is
    // judged in slideEnded, once the cow is up.
    mSliding = false;
    placeMilk(PlayerPoses::kMilkRunning);
    if (mDead || !mSprite) return;
    mSprite->stopAllActions();
    runOnSprite(
        engine::Sequence::create(mSlideEndAction, engine::CallFunc::create(this, &Player::slideEnded)));
}

void Player::slideEnded()
{
    if (mFlying || mBullMode) return;
    if (mSprite) {
        mSprite->stopAllActions();
        if (mRunAction) mSprite->runAction(mRunAction);
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance()->spriteFrameByName("player_run_01.png"))
            mSprite->setDisplayFrame(frame);
        mSprite->setPosition(Vec2(0.f, 0.f));
    }
    placeMilk(PlayerPoses::kMilkRunning);
    // Getting up under an obstacle.
    if (mHeadContactCount > 0 && !mSmashing) crash(eDeathByObstacle);
}

void Player::setDoubleJumpParticle()
{
    // The dust goes to the cow's parent, so it stays where the jump was made instead of rising
    // with the cow.
    engine::Node* parent = getParent();
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName("dust.png");
    if (!parent || !frame) return;
    const unsigned int total = 10;
    engine::ParticleSystemQuad* dust = engine::ParticleSystemQuad::create(total);
    if (!dust) return;
    dust->setDisplayFrame(frame);
    dust->setAutoRemoveOnFinish(true);
    dust->setPositionType(engine::ParticleSystem::PositionType::eGrouped);
    dust->duration = 0.25f;
    dust->emitterMode = engine::ParticleSystem::Mode::eGravity;
    dust->speed = 350.f;
    dust->speedVar = 20.f;
    dust->angle = 0.f;
    dust->angleVar = 360.f;
    dust->posVar = Vec2(0.f, 0.f);
    dust->life = 0.4f;
    dust->lifeVar = 0.f;
    dust->startSpin = 0.f;
    dust->startSpinVar = 50.f;
    dust->endSpin = 100.f;
    dust->endSpinVar = 230.f;
    dust->startColor = engine::Color4F(1.f, 1.f, 1.f, 1.f);
    dust->startColorVar = engine::Color4F(0.f, 0.f, 0.f, 0.f);
    dust->endColor = engine::Color4F(1.f, 1.f, 1.f, 0.1f);
    dust->endColorVar = engine::Color4F(0.f, 0.f, 0.f, 0.f);
    dust->startSize = 45.f;
    dust->startSizeVar = 5.f;
    dust->endSize = 60.f;
    dust->endSizeVar = 5.f;
    // 10 / 0.4 gives 25 particles per second, so about six appear in the 0.25 s of emission,
    // before any thinning.
    dust->emissionRate = static_cast<float>(total) / dust->life;
    ReducedMotion::thin(dust);
    dust->setPosition(getPosition());
    parent->addChild(dust, kDustZ);
}
