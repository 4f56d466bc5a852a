/*
 * Takes a farm animal from its cage to a shelter. init() builds the pictures, the idle and run
 * loops and the body, then registers the animal with the run. breakOut() moves it to the herd
 * layer and starts jumpUpdate(); landing leads to a walk to (mHerdX, mHerdY), and
 * movedToPosition() then turns on update(). That method steers towards mShelter until saved()
 * removes the node. mInCage, mJumping and mIdle decide which of these steps may run, and
 * updateBodyPosition() carries the node's place over to mBody.
 */
#include "Classes/actors/Animal.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/ParticleRescue.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "Classes/level/Shelter.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using engine::Vec2;

namespace {

// Uniform in [0, 1) from the game's generator.
float uniformDraw()
{
    return static_cast<float>(lrand48()) / 2147483648.f;
}

constexpr float kBodyWidth = 60.f;
constexpr float kBodyHeight = 50.f;
constexpr float kBodyOffsetX = 20.f;
constexpr float kBodyOffsetY = -5.f;
constexpr float kShadowOffsetX = -10.f;
constexpr float kShadowOffsetY = -40.f;
constexpr float kIdleFrameDelay = 0.15f;
constexpr float kGroundY = 75.f;
// A keyed call-back, which does not hold the animal (a run that goes away without cleaning up
// takes it along).
const char* const kJumpKey = "jump";

// Position of `node` in the space of `space`, through the world.
Vec2 positionIn(const engine::Node* node, const engine::Node* space)
{
    // A node without a parent counts as being in world space already, and a null `space` leaves
    // the result there.
    const Vec2 world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return space ? space->convertToNodeSpace(world) : world;
}

} // namespace

// The shelter offset lies between 5 and -10 (a draw of 0.4 gives -1), so animals walking into one
// shelter end at different heights.
Animal::Animal(GameInterface* gameInterface, float speed)
    : PhysicsObject(gameInterface), mSpeed(speed), mShelterYOffset(5.f - 15.f * uniformDraw())
{}

Animal::~Animal()
{
    // clearGameInterface() nulls the pointer when the run goes first, so a run that is gone is not
    // called here.
    if (mGameInterface) mGameInterface->unregisterPlayer(this);
    // Normally destroy() took the body; one left over must not keep pointing here.
    destroyBody(mBody);
    engine::safeRelease(mRunAction);
    engine::safeRelease(mIdleAction);
    engine::safeRelease(mRunAnimation);
}

bool Animal::init()
{
    mShadow = addShadow(20, 0.5f, 0.7f);
    // Hidden while the animal is caged; breakOut() shows it.
    if (mShadow) mShadow->setVisible(false);

    mSprite = engine::Sprite::createWithSpriteFrameName(getDefaultSpriteFrameName());
    // An empty sprite stands in for a missing picture, so the code below can use mSprite
    // unchecked.
    if (!mSprite) mSprite = engine::Sprite::create();
    mSprite->setPosition(Vec2(0.f, 0.f));
    addChild(mSprite);
    mHalfHeight = mSprite->boundingBox().size.height / 2.f;

    // Caged animals fidget out of step: each waits its own time before and after the idle frames.
    engine::Animation* idle = Utils::getAnimation(getDefaultIdleFrameName(), 0, 2, kIdleFrameDelay, 0);
    if (idle) idle->setRestoreOriginalFrame(true);
    // Between 0 and 0.5 s before the frames and 0.1 to 0.4 s after them. Both are drawn once, so
    // the animal keeps its own rhythm in later rounds.
    const float before = uniformDraw() * 0.5f;
    const float after = 0.1f + uniformDraw() * 0.3f;
    engine::assignRetained(
        mIdleAction, static_cast<engine::Action*>(engine::RepeatForever::create(engine::Sequence::create(
                         engine::DelayTime::create(before), idle ? engine::Animate::create(idle) : nullptr,
                         engine::DelayTime::create(after)))));

    // Without its run pictures (an asset error, already reported) it glides without moving its legs.
    engine::assignRetained(mRunAnimation, getRunAnimation());
    // Sets the frame delay before the Animate is built from the animation. mRunAction is still
    // null, so the step that retimes a running loop is skipped. The call is virtual and reaches
    // the kind's own numbers.
    updateSpeed(mSpeed);
    if (engine::Animate* run = engine::Animate::create(mRunAnimation))
        engine::assignRetained(mRunAction, static_cast<engine::Action*>(engine::RepeatForever::create(run)));
    if (mRunAction) mSprite->runAction(mRunAction);

    mBody = createBody(mSprite->getPosition());
    addBoxFixture(mBody, kBodyWidth, kBodyHeight, kFilterRunner);

    // Comes last, so the run gets to know the animal once its sprite and body exist.
    if (mGameInterface) mGameInterface->registerPlayer(this);
    return true;
}

void Animal::placeAt(float x, float y)
{
    // y is the height of the feet and the node sits at the middle: y = 75 with a half height of 30
    // gives mY = 105.
    mX = x;
    mY = y + mHalfHeight;
    setPosition(Vec2(mX, mY));
}

void Animal::applyRunSpeed(float speed, float legStride, float minDelay)
{
    mSpeed = speed;
    // With a stride of 6.5, speed 325 gives 0.02 s a frame; speed 1300 would give 0.005 s and is
    // held at a minDelay of 0.01.
    const float delay = speed <= 0.f ? 1.f : std::max(legStride / speed, minDelay);
    if (mRunAnimation) mRunAnimation->setDelayPerUnit(delay);
    // The loop already running keeps its own duration, so it is changed along with the delay: 13
    // frames at 0.02 s make 0.26 s. The cast holds because init() stores a RepeatForever here.
    auto* loop = static_cast<engine::RepeatForever*>(mRunAction);
    if (loop && loop->getInnerAction() && mRunAnimation)
        loop->getInnerAction()->setDuration(static_cast<float>(mRunAnimation->getFrames().size()) * delay);
}

void Animal::updateSpeed(float speed)
{
    applyRunSpeed(speed, 6.5f, 0.01f);
}

void Animal::clearGameInterface()
{
    mGameInterface = nullptr;
    // The world belongs to the run that is going away.
    mWorld = nullptr;
}

void Animal::putInCage()
{
    if (!mSprite) return;
    // Replaces the run loop that init() started. mInCage is not touched here; it is true from
    // construction.
    mSprite->stopAllActions();
    if (mIdleAction) mSprite->runAction(mIdleAction);
}

void Animal::breakOut()
{
    // mInCage falls on the first call, so a repeated one neither plays the sound nor restarts the
    // jump.
    if (!mInCage) return;
    playBreakoutSound();
    mInCage = false;
    if (mSprite) {
        mSprite->stopAllActions();
        if (mRunAction) mSprite->runAction(mRunAction);
    }

    engine::Node* herdLayer = mGameInterface ? mGameInterface->getHerdLayer() : nullptr;
    if (herdLayer) {
        if (getParent())
            moveToParentKeepingPlace(herdLayer, 0);
        else
            herdLayer->addChild(this, 0);
    }
    if (mShadow) mShadow->setVisible(true);

    // Draws the animal's place in the herd: x from 1 to 251, y from 9.5 to 54.5 above mHalfHeight.
    // sortHerdDepth() compares mHerdY, so this has to come first.
    mHerdX = 201.f + (uniformDraw() - 0.8f) * 250.f;
    mHerdY = mHalfHeight + 50.f + (uniformDraw() - 0.9f) * 45.f;
    sortHerdDepth();

    // Read after the change of parent, because the jump and the herd place are in the herd layer's
    // coordinates.
    mX = getPositionX();
    mY = getPositionY();
    mVelocityY = kJumpSpeed;
    mJumping = true;
    schedule([this](float dt) { jumpUpdate(dt); }, kJumpKey);
}

void Animal::sortHerdDepth()
{
    engine::Node* layer = getParent();
    if (!layer) return;
    std::vector<Animal*> herd;
    for (engine::Node* child : layer->getChildren())
        if (auto* animal = dynamic_cast<Animal*>(child)) herd.push_back(animal);
    // Feet are at mHerdY - mHalfHeight, highest first: feet at 60 get order 1 and feet at 20 get
    // order 2, in front. Equal heights keep their present order.
    std::stable_sort(herd.begin(), herd.end(), [](const Animal* a, const Animal* b) {
        return a->mHerdY - a->mHalfHeight > b->mHerdY - b->mHalfHeight;
    });
    for (std::size_t i = 0; i < herd.size(); ++i)
        layer->reorderChild(herd[i], static_cast<int>(i) + 1);
}

void Animal::jumpUpdate(float dt)
{
    // From 200 px/s against 980 px/s^2 the animal rises about 20 px in about 0.2 s, then falls to
    // mHerdY.
    mY += mVelocityY * dt;
    mVelocityY -= kJumpGravity * dt;
    mX -= 0.5f * mSpeed * dt; // it falls behind while in the air
    if (mY <= mHerdY) {
        mY = mHerdY;
        unschedule(kJumpKey);
        // idleAnimation() does not stop a jump in progress, so an animal stopped in the air still
        // lands, but stays where it comes down.
        if (!mIdle) {
            // The time follows the distance at 100 px/s on average: landing 150 px from mHerdX
            // gives a walk of 1.5 s.
            const float duration = std::fabs(mX - mHerdX) / kShelterWalkSpeed;
            runAction(engine::Sequence::create(
                engine::EaseSineInOut::create(engine::MoveTo::create(duration, Vec2(mHerdX, mHerdY))),
                engine::CallFunc::create(this, &Animal::movedToPosition)));
        }
    }
    setPosition(Vec2(mX, mY));
}

void Animal::movedToPosition()
{
    mJumping = false;
    // escapeToShelter() turns shelters away during the jump, so one that came up meanwhile is
    // fetched here.
    if (!mShelter && mGameInterface) {
        mShelter = mGameInterface->getCurrentShelter();
        forgetShelterIfPassed();
    }
    scheduleUpdate();
}

void Animal::escapeToShelter(Shelter* shelter)
{
    // The first shelter accepted is kept until it is cleared, passed or reached.
    if (mShelter || mInCage || mJumping) return;
    mShelter = shelter;
    forgetShelterIfPassed();
}

void Animal::clearCurrentShelter(Shelter* shelter)
{
    // mShelter is not retained, so a shelter has to be cleared here before it goes away. A call
    // for a different shelter leaves the target alone.
    if (mShelter == shelter) mShelter = nullptr;
}

bool Animal::shelterTarget(Vec2& target) const
{
    if (!mShelter || !mShelter->getParent() || !getParent()) return false;
    target = positionIn(mShelter, getParent());
    target.y += mShelterYOffset;
    return true;
}

void Animal::forgetShelterIfPassed()
{
    Vec2 target;
    if (!shelterTarget(target)) return;
    // With the shelter at x = 300 and a width of 60, an animal beyond 240 gives it up.
    if (target.x - getShelterOffsetTrahold() < getPositionX()) mShelter = nullptr;
}

float Animal::getShelterOffsetTrahold() const
{
    return mSprite ? mSprite->boundingBox().size.width : 0.f;
}

void Animal::update(float dt)
{
    if (!mShelter || mInCage) return;
    Vec2 target;
    if (!shelterTarget(target)) return;
    const float width = getShelterOffsetTrahold();
    Vec2 p = getPosition();
    // The goal is one sprite width left of the shelter. With the goal at 240, an animal at 239
    // moving 1.6 px is held at 240, and the next step finds no distance left and saves it.
    if (target.x - width - p.x > 0.f) {
        p.x = std::min(p.x + kShelterWalkSpeed * dt, target.x - width);
    } else {
        p.x = target.x - width;
        saved(p);
        return; // destroyed: the node has left its layer and may be gone
    }
    const float climb = kShelterClimbSpeed * dt;
    if (p.y < target.y)
        p.y = std::min(p.y + climb, target.y);
    else
        p.y = std::max(p.y - climb, target.y);
    setPosition(p);
}

void Animal::saved(const Vec2& at)
{
    unscheduleUpdate();
    mShelter = nullptr;
    // Keep this object alive until the end of the step: leaving the layer may release it.
    retain();
    if (mGameInterface) {
        // Told before destroy() unregisters the animal and takes it out of its layer; the
        // confetti's position below needs that parent too.
        mGameInterface->animalWasSaved(this);
        if (engine::Node* top = mGameInterface->getItemsTopLayer()) {
            ParticleRescue* confetti = ParticleRescue::create();
            confetti->setDisplayFrame(
                engine::SpriteFrameCache::getInstance()->spriteFrameByName("confeti.png"));
            confetti->setPositionType(engine::ParticleSystem::PositionType::eGrouped);
            confetti->setAutoRemoveOnFinish(true);
            confetti->setPosition(positionIn(this, top));
            top->addChild(confetti);
        }
    }
    setPosition(at);
    destroy(true);
    SoundPlayer::sharedSoundPlayer()->playEffect("free_animal.wav", 0.2f);
    // Balances the retain() above and must stay last, since it may delete this object.
    release();
}

void Animal::setPosition(const Vec2& position)
{
    engine::Node::setPosition(position);
    if (!mShadow) return;
    // During the jump the shadow stays at the landing height instead of rising with the animal.
    const float groundY = mJumping ? mHerdY : position.y;
    mShadow->setPosition(Vec2(position.x + kShadowOffsetX, groundY + kShadowOffsetY));
}

void Animal::updateBodyPosition(b2Body* body)
{
    if (body != mBody || !body || !getParent() || !mGameInterface) return;
    const Vec2 p = positionIn(this, mGameInterface->getGameLayer());
    // The body goes 20 px right of and 5 px below the node, in the game layer's space, converted
    // to the metres Box2D works in.
    body->SetTransform(b2Vec2((p.x + kBodyOffsetX) * kMetresPerPixel, (p.y + kBodyOffsetY) * kMetresPerPixel),
                       0.f);
}

void Animal::idleAnimation()
{
    if (mInCage) return;
    mIdle = true;
    stopAllActions();
    unscheduleUpdate();
    if (!mSprite) return;
    mSprite->stopAllActions();
    if (mIdleAction) mSprite->runAction(mIdleAction);
}

void Animal::runningAnimation()
{
    // Changes the pictures alone; mIdle and the scheduled update stay as they are.
    if (mInCage || !mSprite) return;
    mSprite->stopAllActions();
    if (mRunAction) mSprite->runAction(mRunAction);
}

void Animal::reset()
{
    if (!mSprite) return;
    mSprite->stopAllActions();
    // Back to the ground at the present mX: a half height of 30 gives y = 105.
    mY = mHalfHeight + kGroundY;
    setPosition(Vec2(mX, mY));
    mSprite->setPosition(Vec2(0.f, 0.f));
    if (mRunAction) mSprite->runAction(mRunAction);
}

void Animal::destroy(bool removeNode)
{
    if (mGameInterface) mGameInterface->unregisterPlayer(this);
    destroyBody(mBody);
    // destroy(false) gives up the registration and the body but leaves the pictures in place.
    if (!removeNode) return;
    // The sprites go with their parents' references: forget them, so nothing touches them later.
    if (mSprite) mSprite->removeFromParentAndCleanup(true);
    mSprite = nullptr;
    if (mShadow) mShadow->removeFromParentAndCleanup(true);
    mShadow = nullptr;
    // Last, because leaving the parent may release this animal.
    if (getParent()) removeFromParentAndCleanup(true);
}
