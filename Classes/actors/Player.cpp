/*
 * Sets up the cow and keeps its parts together. The sprite sits in the cow's node, while the
 * shadow and the effects node live in the run's layers and are moved along by setPosition. Four
 * sensor bodies follow through updateBodyPosition, each with its own offset. The animations are
 * made once in init, retained, and then swapped on the sprite by the pose methods. Since parts are
 * spread over several layers, destroy has to remove each one itself.
 */
#include "Classes/actors/Player.h"

#include "Classes/actors/PlayerPoses.h"
#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/ParticleMilk.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

// Sensor boxes (width, height) and their centres relative to the cow's position.
constexpr float kMainBodyScale = 0.9f;
// The boxes overlap by half a unit, leaving no gap between the parts: feet from -64.5 to -29.5,
// torso from -30 to 20, head from 19.5 to 54.5, measured from the cow's position.
constexpr float kTorsoWidth = 60.f, kTorsoHeight = 50.f;
constexpr Vec2 kTorsoCentre(0.f, -5.f);
constexpr float kFeetWidth = 70.f, kFeetHeight = 35.f;
constexpr Vec2 kFeetCentre(5.f, -47.f);
constexpr float kHeadWidth = 50.f, kHeadHeight = 35.f;
constexpr Vec2 kHeadCentre(10.f, 37.f);

constexpr int kEffectsZ = 2;
constexpr std::uint8_t kShadowStartOpacity = 40;
constexpr float kShadowY = 80.f;

// Ground covered per run frame: the legs keep pace with the ground at any speed.
constexpr float kRunUnitsPerFrame = 7.5f;
// Reached at speed 750 (7.5 / 750); at higher speeds the delay stays here.
constexpr float kRunMinFrameDelay = 0.01f;
constexpr int kRunFrames = 12;
constexpr int kJumpFrames = 6;
constexpr float kJumpFrameDelay = 0.06f;
constexpr int kSlideStartFrames = 3;
constexpr float kSlideStartFrameDelay = 0.04f;
constexpr int kSlideLoopFrames = 4;
constexpr float kSlideLoopFrameDelay = 0.06f;
constexpr int kSlideEndFrames = 3;
constexpr float kSlideEndFrameDelay = 0.04f;
constexpr int kFlyFrames = 8;
constexpr float kFlyFrameDelay = 1.f / 12.f;
constexpr int kHitFrames = 3;
constexpr float kHitFrameDelay = 0.1f;
constexpr float kMilkDuration = 3.f;

// Keeps a freshly created object beyond the autorelease pool, so an action can be run again and
// again. Null passes through, and the destructor releases what was kept.
template <class T> T* retained(T* object)
{
    if (object) object->retain();
    return object;
}

engine::Animate* retainedAnimate(const char* prefix, int frames, float delay)
{
    return retained(Utils::getAnimateAction(prefix, 0, frames, delay, 0));
}

} // namespace

Player* Player::create(GameInterface* gameInterface, float speed, float x, float groundY)
{
    auto* player = new Player(gameInterface, speed);
    if (!player->init(x, groundY)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

Player::Player(GameInterface* gameInterface, float speed) : RunCow(gameInterface), mSpeed(speed) {}

Player::~Player()
{
    // The run can get this call for a cow whose init failed before registering, and again after
    // destroy.
    if (mGameInterface) mGameInterface->unregisterPlayer(this);
    // The particle may outlive the cow in whatever node holds it, so the callback into the cow
    // must be cut before the reference is given up.
    if (mMilkParticle) mMilkParticle->setRemovedCallback(nullptr, nullptr);
    engine::safeRelease(mMilkParticle);
    engine::safeRelease(mFlyAction);
    engine::safeRelease(mHitAction);
    engine::safeRelease(mRunAction);
    engine::safeRelease(mRunAnimation);
    engine::safeRelease(mJumpAction);
    engine::safeRelease(mSlideStartAction);
    engine::safeRelease(mSlideLoopAction);
    engine::safeRelease(mSlideEndAction);
    engine::safeRelease(mShadow);
    engine::safeRelease(mEffectsNode);
}

bool Player::init(float x, float groundY)
{
    if (!mGameInterface) {
        engine::logWarning("Player: no run to play in");
        return false;
    }
    // Without its picture there is no cow (and nothing of it is left in the run's layers).
    mSprite = engine::Sprite::createWithSpriteFrameName("player_fly_01.png");
    if (!mSprite) return false;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();

    mEffectsNode = retained(engine::Node::create());
    if (engine::Node* gameLayer = mGameInterface->getGameLayer())
        gameLayer->addChild(mEffectsNode, kEffectsZ);

    mMilkParticle = retained(ParticleMilk::create());
    if (mMilkParticle) {
        if (engine::SpriteFrame* milk = frames->spriteFrameByName("milk.png"))
            mMilkParticle->setDisplayFrame(milk);
        // The emitter leaves its parent when it finishes, but the cow's own reference keeps it for
        // another use.
        mMilkParticle->setAutoRemoveOnFinish(true);
        mMilkParticle->setDuration(kMilkDuration);
        // Free particles stay where they were emitted, so the milk is left behind as the emitter
        // moves.
        mMilkParticle->setPositionType(engine::ParticleSystem::PositionType::eFree);
        mMilkParticle->setRemovedCallback(&Player::milkRemoved, this);
        mMilkParticle->setPosition(PlayerPoses::kMilkRunning);
    }

    mShadow = retained(engine::Sprite::createWithSpriteFrameName("shadow.png"));
    if (mShadow) {
        mShadow->setOpacity(kShadowStartOpacity);
        if (engine::Node* shadowLayer = mGameInterface->getShadowLayer()) shadowLayer->addChild(mShadow);
    }

    mSprite->setPosition(Vec2(0.f, 0.f));
    addChild(mSprite);
    mHalfHeight = mSprite->boundingBox().size.height / 2.f;

    mFlyAction = retained(engine::RepeatForever::create(
        Utils::getAnimateAction("player_fly_", 0, kFlyFrames, kFlyFrameDelay, 0)));
    mHitAction = retainedAnimate("player_hit_", kHitFrames, kHitFrameDelay);
    // The delay of 1 is only a start value; updateSpeed below sets the real one.
    mRunAnimation = retained(Utils::getAnimation("player_run_", 0, kRunFrames, 1.f, 0));
    if (mRunAnimation)
        mRunAction = retained(engine::RepeatForever::create(engine::Animate::create(mRunAnimation)));
    mJumpAction = retainedAnimate("player_jump_", kJumpFrames, kJumpFrameDelay);
    mSlideStartAction = retainedAnimate("player_slide_start_", kSlideStartFrames, kSlideStartFrameDelay);
    mSlideLoopAction = retainedAnimate("player_slide_", kSlideLoopFrames, kSlideLoopFrameDelay);
    mSlideEndAction = retainedAnimate("player_slide_end_", kSlideEndFrames, kSlideEndFrameDelay);
    // Must follow the creation of the run animation and action, since updateSpeed skips whichever
    // of them is null.
    updateSpeed(mSpeed); // the run frames' delay

    mGameInterface->registerPlayer(this);

    initBodies();
    scheduleUpdate();
    mGroundY = groundY;
    mHomeX = mX = mTargetX = x;
    // The node sits at the picture's middle: with ground at 75 and a half height of 60, y is 135
    // and the picture's bottom edge rests on the ground.
    mY = groundY + mHalfHeight;
    // Also places the shadow and the effects node, which therefore have to exist by now.
    setPosition(Vec2(mX, mY));
    // The cow is on its legs from the first frame.
    showRunPose();
    return true;
}

void Player::initBodies()
{
    createSensorBodies(kMainBodyScale, kMainBodyScale, engine::Size(kFeetWidth, kFeetHeight),
                       engine::Size(kTorsoWidth, kTorsoHeight), engine::Size(kHeadWidth, kHeadHeight));
}

void Player::createSensorBodies(float mainWidthScale, float mainHeightScale, const engine::Size& feet,
                                const engine::Size& torso, const engine::Size& head)
{
    const Vec2 at = mSprite ? mSprite->getPosition() : Vec2(0.f, 0.f);
    const engine::Size size = mSprite ? mSprite->boundingBox().size : engine::Size(0.f, 0.f);
    // One body per part lets a contact handler tell by its own body which part was touched. The
    // boxes are centred on their bodies, because updateBodyPosition adds the offsets; giving the
    // fixtures a centre as well would count it twice.
    mMainBody = createBody(at);
    addBoxFixture(mMainBody, mainWidthScale * size.width, mainHeightScale * size.height, kFilterRunner);
    mFeetBody = createBody(at);
    addBoxFixture(mFeetBody, feet.width, feet.height, kFilterRunner);
    mTorsoBody = createBody(at);
    addBoxFixture(mTorsoBody, torso.width, torso.height, kFilterRunner);
    mHeadBody = createBody(at);
    addBoxFixture(mHeadBody, head.width, head.height, kFilterRunner);
}

void Player::updateBodyPosition(b2Body* body)
{
    if (!body || !getParent() || !mGameInterface) return;
    Vec2 centre;
    if (body == mTorsoBody)
        centre = kTorsoCentre;
    else if (body == mFeetBody)
        centre = kFeetCentre;
    else if (body == mHeadBody)
        centre = kHeadCentre;
    else if (body != mMainBody)
        return;
    // The offset is added in game layer space and the angle is always 0, so the boxes stay upright
    // even when the node is rotated. The main body has no offset, and a body that is not one of
    // the four is left alone.
    const Vec2 world = getParent()->convertToWorldSpace(getPosition());
    engine::Node* gameLayer = mGameInterface->getGameLayer();
    const Vec2 at = (gameLayer ? gameLayer->convertToNodeSpace(world) : world) + centre;
    body->SetTransform(b2Vec2(at.x * kMetresPerPixel, at.y * kMetresPerPixel), 0.f);
}

void Player::setPosition(const Vec2& position)
{
    RunCow::setPosition(position);
    if (mShadow) {
        float closeness = 1.f;
        // The shadow grows and fades as the cow rises: closeness 1 gives scale 0.85 and opacity
        // 50, 0.5 gives 1.7 and 25, and the lower limit 0.2 gives 4.25 and 10. The test for y
        // above 0 keeps std::pow from a negative base, which would yield NaN.
        if (position.y > 0.f) closeness = std::clamp(kGroundY / std::pow(position.y, 0.81f), 0.2f, 1.f);
        mShadow->setScale(0.85f / closeness);
        mShadow->setOpacity(static_cast<std::uint8_t>(closeness * 50.f));
        // Only x follows the cow; the shadow's height stays fixed while the cow jumps.
        mShadow->setPosition(Vec2(position.x, kShadowY));
    }
    if (mEffectsNode) mEffectsNode->setPosition(position);
}

void Player::destroy(bool removeNode)
{
    if (mGameInterface) mGameInterface->unregisterPlayer(this);
    destroyBody(mTorsoBody);
    destroyBody(mFeetBody);
    destroyBody(mHeadBody);
    destroyBody(mMainBody);
    if (!removeNode) return;
    if (mSprite) mSprite->removeFromParent();
    if (mShadow) mShadow->removeFromParent();
    // The effects node follows the cow; without the cow it would only linger in the game layer.
    if (mEffectsNode) mEffectsNode->removeFromParent();
    // Comes last, because leaving the parent may free the cow.
    if (getParent()) removeFromParent();
}

// Returns the cow to the ground line kGroundY, whatever ground init was given, and clears the
// motion, input and contact state. Its x, its speed and its bodies stay as they are.
void Player::reset()
{
    if (mSprite) mSprite->stopAllActions();
    mGroundY = kGroundY;
    mY = mHalfHeight + kGroundY;
    mVelocityY = 0.f;
    mJumpCount = 0;
    mFalling = true;
    mDead = false;
    mJumpQueued = false;
    mSliding = false;
    mFlying = false;
    mFlyAnimation = false;
    mUpHeld = false;
    mDownHeld = false;
    mStabProtected = false;
    clearContacts();
    setPosition(Vec2(mX, mY));
    showRunPose();
}

void Player::updateSpeed(float speed)
{
    mSpeed = speed;
    float delay = 1.f;
    // Speed 300 gives 7.5 / 300 = 0.025 s a frame. A speed of 0 or less keeps the delay of 1 s and
    // avoids the division.
    if (speed > 0.f) delay = std::max(kRunUnitsPerFrame / speed, kRunMinFrameDelay);
    if (mRunAnimation) mRunAnimation->setDelayPerUnit(delay);
    if (mRunAction) {
        // The action holds a duration of its own, so the new frame delay alone would not change
        // its pace. At 0.025 s a frame the 12 frames take 0.3 s.
        if (auto* animate = dynamic_cast<engine::Animate*>(mRunAction->getInnerAction()))
            animate->setDuration(static_cast<float>(kRunFrames) * delay);
    }
}

int Player::getAnimalType()
{
    return eAnimalCow;
}

// From here on the destructor no longer calls the run, and destroyBody only clears pointers
// without touching the world.
void Player::clearGameInterface()
{
    mGameInterface = nullptr;
    // The world belongs to the run that is going away.
    mWorld = nullptr;
}

void Player::escapeToShelter(Shelter*) {}

void Player::clearCurrentShelter(Shelter*) {}

void Player::idleAnimation() {}

void Player::runningAnimation() {}

void Player::runOnSprite(engine::FiniteTimeAction* action)
{
    if (mSprite && action) mSprite->runAction(action);
}

void Player::showRunPose()
{
    if (!mSprite) return;
    // The old animation has to stop first, or both would keep setting the sprite's frame. The run
    // action is also a single reused object, which must not be started on top of itself.
    mSprite->stopAllActions();
    // Undoes the sideways shift that the slide frame gives the sprite.
    mSprite->setPosition(Vec2(0.f, 0.f));
    if (mRunAction) mSprite->runAction(mRunAction);
    placeMilk(PlayerPoses::kMilkRunning);
}

void Player::startJumpPose()
{
    if (!mSprite) return;
    mSprite->setPosition(Vec2(0.f, 0.f));
    mSprite->stopAllActions();
    // Plays once; unlike the run and fly actions, it is not wrapped in a repeat.
    runOnSprite(mJumpAction);
    placeMilk(PlayerPoses::kMilkJumping);
}

// Shows a still picture and leaves running actions alone, so an animation still active on the
// sprite would replace it. The shift and the milk's place apply even when the frame is missing.
void Player::showSlideFrame()
{
    if (!mSprite) return;
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->spriteFrameByName("player_slide_01.png"))
        mSprite->setDisplayFrame(frame);
    mSprite->setPosition(Vec2(kSlideSpriteOffsetX, 0.f));
    placeMilk(PlayerPoses::kMilkSliding);
}

// Each pose has its own offset, so a method that changes the pose has to call this too, or the
// milk would flow from the previous pose's place.
void Player::placeMilk(const Vec2& offset)
{
    if (mMilkParticle) mMilkParticle->setPosition(offset);
}

void Player::playEffect(const char* name)
{
    SoundPlayer::sharedSoundPlayer()->playEffect(name, 0.2f);
}
