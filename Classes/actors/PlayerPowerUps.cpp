// The cow's side of flight and of the power-ups: taking off, flying and dropping back, the bull
// ride, the milk squirt and the shield. The particles of the boost, the magnet and the shield
// are in PlayerParticles.cpp.

#include "Classes/actors/Bull.h"
#include "Classes/actors/Player.h"
#include "Classes/actors/PlayerPoses.h"
#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/ParticleMilk.h"
#include "Classes/kit/RemoveNode.h"
#include "Classes/progress/ReducedMotion.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Carries the cow through timed states, each started by one call and ended by callbacks at the end
// of action sequences. A flight goes from fly through doneFlyUp to freeFall, and endFlyAnimation
// closes the drop. A ride goes from startBullMode through bullExpired to removeBull, timed by the
// bull's own actions. Flags set at the start guard the entrances, so a flight and a ride refuse to
// start over each other, and a squirt or shield refuses to start twice.
constexpr float kTakeOffTime = 2.5f;
// Where the bull comes from, where it carries the cow and where it runs off to.
constexpr float kBullStartX = -230.f;
constexpr float kBullRideX = 286.f;
constexpr float kBullLeaveX = 1080.f;
constexpr float kBullArriveTime = 1.1f;
constexpr float kBullLeaveTime = 3.f;
constexpr int kBullZ = 1;
// The bull's back, and the cow's place on it relative to its home.
constexpr float kBullBackY = 269.f;
constexpr float kBullRideOffsetX = 34.f;
constexpr float kMountSpeed = 1250.f;
constexpr float kDismountSpeed = 700.f;
constexpr int kMilkZ = -1;
// Half a blink: fading out and back in takes 2 x 0.5 = 1 s, so the number of blinks matches the
// shield's whole seconds.
constexpr float kShieldBlink = 0.5f;
constexpr float kShieldFade = 0.2f;
constexpr Vec2 kShieldSpriteOffset(29.f, 0.f);

} // namespace

// Lists and counts are emptied together so that they agree. Used when the cow leaves its footing
// for a flight, a drop or the bull, so that nothing touched before still counts.
void Player::clearContacts()
{
    mHeadContacts.clear();
    mGroundContacts.clear();
    mHeadContactCount = 0;
    mGroundContactCount = 0;
}

// ---------------------------------------------------------------- flight

void Player::fly(float seconds)
{
    // mBullMode stays set until removeBull, so a flight is also refused while the bull is running
    // off.
    if (mFlying || mBullMode || !mGameInterface) return;
    if (mEffectsNode) mEffectsNode->removeAllChildren(); // a boost's particles end
    mFlying = true;
    mSmashing = true;
    // Outlasts mFlying: freeFall leaves it set and endFlyAnimation clears it, so the drop still
    // blocks a bull ride and still counts as flight for the milk.
    mFlyAnimation = true;
    mFlyUpDone = false;
    mJumpCount = 0;
    mFalling = false;
    mBoosting = false;
    mUpHeld = false;
    mDownHeld = false;
    mDead = false;
    clearContacts();

    // The sprite may be anywhere in a pose (or dropping dead): the node takes its place.
    if (mSprite) {
        // The sprite's offset moves into the node before it is zeroed, so the cow does not jump on
        // screen: node at 200 and sprite at 30 become node 230 and sprite 0.
        mY = getPositionY() + mSprite->getPositionY();
        setPosition(Vec2(mX, mY));
        mSprite->setPosition(Vec2(0.f, 0.f));
        mSprite->stopAllActions();
        if (mFlyAction) mSprite->runAction(mFlyAction);
    }
    placeMilk(PlayerPoses::kMilkFlying);

    // mY takes the middle of the flight band at once, 500 for a band of 400 to 600, while the node
    // needs kTakeOffTime to get there.
    mY = (mGameInterface->getFlightMinY() + mGameInterface->getFlightMaxY()) / 2.f;
    // The flight's seconds count from the end of the climb: with 10 s, freeFall runs 12.5 s after
    // take-off.
    engine::Sequence* flight = engine::Sequence::create(
        engine::MoveTo::create(kTakeOffTime, Vec2(getPositionX(), mY)),
        engine::CallFunc::create(this, &Player::doneFlyUp), engine::DelayTime::create(seconds),
        engine::CallFunc::create(this, &Player::freeFall));
    flight->setTag(kFlightActionTag);
    runAction(flight);

    mGameInterface->endShake();
    mGameInterface->enterFlightMode();
}

void Player::doneFlyUp()
{
    mDead = false;
    mFlyUpDone = true;
    if (!mGameInterface) return;
    mGameInterface->lockCamera();
    mGameInterface->enterFlightMaxHeight();
}

void Player::freeFall()
{
    if (mGameInterface) {
        mGameInterface->beforeExitFlightMode();
        mGameInterface->unlockCamera();
    }
    clearContacts();
    mSliding = false;
    mDead = false;
    mGroundY = kGroundY;
    // Dropping from the sky with no jump left: a press only queues one.
    mJumpCount = 2;
    mFalling = true;
    mVelocityY = 0.f;
    // The fall starts from where the node really is, since fly set mY to the target height in
    // advance.
    mY = getPositionY();
    if (mFlying) {
        mSmashing = false;
        mFlying = false;
    }
}

void Player::endFlyAnimation()
{
    mFlyAnimation = false;
    showRunPose();
    if (mGameInterface) mGameInterface->exitFlightMode();
}

// ---------------------------------------------------------------- bull ride

bool Player::startBullMode(float seconds)
{
    // A false return comes before any state has changed. mBull and mBullLeaving keep a second bull
    // out until removeBull has cleared the first.
    if (mBull || mFlying || mFlyAnimation || mDead || mBullMode || mBullLeaving || !mGameInterface)
        return false;
    Bull* bull = Bull::create(mGameInterface, mSpeed, kBullStartX, kGroundY);
    if (!bull || !getParent()) return false;

    playEffect("bull_powerup.wav");
    mBullLeaving = false;
    mSmashing = true;
    mBullMode = true;

    mBull = bull;
    getParent()->addChild(mBull, kBullZ);
    // The ride's seconds start once the bull has arrived, so bullExpired comes 1.1 s plus
    // `seconds` after the start.
    mBull->runAction(engine::Sequence::create(
        engine::MoveTo::create(kBullArriveTime, Vec2(kBullRideX, mBull->getPositionY())),
        engine::DelayTime::create(seconds), engine::CallFunc::create(this, &Player::bullExpired)));

    // The cow jumps onto the bull's back, coming down on it from above.
    mSliding = false;
    mFalling = false;
    mJumpQueued = false;
    mJumpHeld = false;
    mQueuedJumpTime = 0.f;
    clearContacts();
    mGravity = kGravity;
    // The bull's back becomes the ground level, so the cow lands there; bullExpired puts the
    // ordinary ground back.
    mGroundY = kBullBackY;
    mJumpCount = 2;
    mVelocityY = kMountSpeed;
    startJumpPose();
    mTargetX = mHomeX + kBullRideOffsetX;
    return true;
}

// Stays true while the bull runs off, until removeBull clears both flags, but not for a dead cow.
bool Player::isInBullMode() const
{
    return (mBullMode || mBullLeaving) && !mDead;
}

void Player::bullExpired()
{
    // Only the leaving starts here: mBullMode and mSmashing stay set until removeBull, 3 s later,
    // so the cow keeps smashing while it hops off.
    mBullLeaving = true;
    mFalling = true;
    mJumpCount = 2;
    mVelocityY = kDismountSpeed; // the cow hops off
    startJumpPose();
    mGroundY = kGroundY;
    mTargetX = mHomeX;
    if (mBull) {
        mBull->runAction(engine::Sequence::create(
            engine::MoveTo::create(kBullLeaveTime, Vec2(kBullLeaveX, mBull->getPositionY())),
            engine::CallFunc::create(this, &Player::removeBull)));
    }
    if (mGameInterface) mGameInterface->endBull();
}

// Ends the ride for good. Clearing mBull together with the flags is what lets the next ride start,
// and the cow is set exactly on its home x.
void Player::removeBull()
{
    if (mBull) mBull->destroy(true);
    mBull = nullptr;
    mSmashing = false;
    mBullLeaving = false;
    mBullMode = false;
    mX = mHomeX;
    setPosition(Vec2(mX, getPositionY()));
}

// ---------------------------------------------------------------- milk squirt

void Player::squirt()
{
    // One squirt at a time: mSquirting holds until particleRemoved, which also brings back the
    // button hidden below.
    if (mDead || mSquirting || !mMilkParticle) {
        engine::log("Player::squirt ERROR!");
        return;
    }
    playEffect("milk_squirt.wav");
    if (mGameInterface) mGameInterface->hideSquirtButton();
    engine::log("Player::squirt");
    mSquirting = true;

    // Flight is tested first because a cow dropping from the sky has mJumpCount 2 and would pass
    // for jumping. On the bull, a jump count of 0 means sitting, which uses the sliding offset; a
    // jump from its back uses the jumping one.
    if (mFlying || mFlyAnimation)
        placeMilk(PlayerPoses::kMilkFlying);
    else if (mSliding || (mBullMode && mJumpCount == 0))
        placeMilk(PlayerPoses::kMilkSliding);
    else if (mJumpCount > 0 || mFalling)
        placeMilk(PlayerPoses::kMilkJumping);
    else
        placeMilk(PlayerPoses::kMilkRunning);
    mMilkParticle->resetSystem();
    // The same emitter serves every squirt, so it is restarted and only added when it has no
    // parent.
    if (!mMilkParticle->getParent()) addChild(mMilkParticle, kMilkZ);
}

void Player::particleRemoved()
{
    engine::log("Player::particleRemoved");
    mSquirting = false;
    if (mGameInterface) mGameInterface->showSquirtButton();
}

// The pointer must have been a Player* when it became void*: Player has two bases, and a pointer
// to the second one would not convert back correctly.
void Player::milkRemoved(void* player)
{
    if (player) static_cast<Player*>(player)->particleRemoved();
}

// ---------------------------------------------------------------- shield

void Player::startShield(float seconds)
{
    if (mShield) return; // the running shield keeps its own end
    mShield = true;
    if (mEffectsNode) {
        if (engine::ParticleSystemQuad* sparks = createShieldParticle(seconds))
            mEffectsNode->addChild(sparks);
        if (engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName("shield_cow.png")) {
            bubble->setPosition(kShieldSpriteOffset);
            // Fractions are cut off and at least one blink remains: 7.8 s gives 7 blinks, 0.4 s
            // gives 1.
            const unsigned int blinks = static_cast<unsigned int>(std::max(1, static_cast<int>(seconds)));
            // With reduced motion the bubble stays steady for as long as it would blink.
            engine::FiniteTimeAction* shown =
                ReducedMotion::isOn()
                    ? static_cast<engine::FiniteTimeAction*>(
                          engine::DelayTime::create(2.f * kShieldBlink * static_cast<float>(blinks)))
                    : engine::Repeat::create(engine::Sequence::create(engine::FadeOut::create(kShieldBlink),
                                                                      engine::FadeIn::create(kShieldBlink)),
                                             blinks);
            bubble->runAction(engine::Sequence::create(shown, engine::FadeOut::create(kShieldFade),
                                                       RemoveNode::create(true)));
            mEffectsNode->addChild(bubble);
        }
    }
    // The timer runs on the cow and not on the effects node, so a flight that empties that node
    // does not stop endShield from coming.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(this, &Player::endShield)));
}

void Player::endShield()
{
    mShield = false;
}
