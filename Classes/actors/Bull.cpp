/*
 * Keeps the bull's legs, shadow and body in step with the run, while its place is set from outside
 * through setPosition(). create() relies on init() to load the pictures, start the loop, make the
 * body and register the bull. After that updateSpeed() retimes the loop, updateBodyPosition()
 * moves the body to the node, and beginContact() breaks what the bull hits. destroy() gives up the
 * registration and the body, and on request the pictures and the node.
 */
#include "Classes/actors/Bull.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Units of ground covered per run frame, and the shortest frame time.
constexpr float kLegStride = 7.8f;
constexpr float kMinFrameDelay = 1.f / 60.f;
constexpr int kRunFrameCount = 16;
// The body: a box of these fractions of the (scaled) picture, centred this far from the bull's
// position, so that it covers the bull and the cow on its back.
constexpr float kBodyWidthFactor = 0.75f;
constexpr float kBodyHeightFactor = 1.2f;
constexpr float kBodyOffsetX = 20.f;
constexpr float kBodyOffsetY = 35.f;
constexpr float kGroundY = 75.f;
// The run frames' size, for the body when the picture is missing.
const engine::Size kRunFrameSize(220.f, 160.f);

} // namespace

Bull* Bull::create(GameInterface* gameInterface, float speed, float x, float y)
{
    Bull* bull = new Bull(gameInterface, speed);
    if (!bull->init()) {
        delete bull;
        return nullptr;
    }
    bull->autorelease();
    // Placed after init(), which measures the mHalfHeight needed here.
    bull->mX = x;
    bull->mY = y + bull->mHalfHeight;
    bull->setPosition(Vec2(bull->mX, bull->mY));
    return bull;
}

Bull::Bull(GameInterface* gameInterface, float speed) : PhysicsObject(gameInterface), mSpeed(speed) {}

Bull::~Bull()
{
    if (mGameInterface) mGameInterface->unregisterPlayer(this);
    destroyBody(mBody);
    engine::safeRelease(mRunAction);
    engine::safeRelease(mRunAnimation);
}

bool Bull::init()
{
    mShadow = addShadow(80, 2.5f, 1.2f);

    mSprite = engine::Sprite::createWithSpriteFrameName("bull_run_01.png");
    if (!mSprite) mSprite = engine::Sprite::create();
    mSprite->setScale(kScale);
    addChild(mSprite);
    engine::Size size = mSprite->boundingBox().size;
    // Without a picture the size is 264 x 192 (220 x 160 times 1.2), so mHalfHeight is 96 and the
    // body 198 x 230.4.
    if (size.width <= 0.f || size.height <= 0.f) {
        engine::logWarning("Bull: no bull picture; its body takes the drawing's size");
        size = engine::Size(kRunFrameSize.width * kScale, kRunFrameSize.height * kScale);
    }
    mHalfHeight = size.height / 2.f;

    // Without its pictures (an asset error, already reported) it glides without moving its legs.
    engine::assignRetained(mRunAnimation, Utils::getAnimation("bull_run_", 0, kRunFrameCount, 1.f, 0));
    // Sets the delay before the Animate is built from the animation; with mRunAction still null,
    // nothing else is retimed.
    updateSpeed(mSpeed);
    if (engine::Animate* run = engine::Animate::create(mRunAnimation))
        engine::assignRetained(mRunAction, static_cast<engine::Action*>(engine::RepeatForever::create(run)));
    if (mRunAction) mSprite->runAction(mRunAction);

    mBody = createBody(mSprite->getPosition());
    addBoxFixture(mBody, kBodyWidthFactor * size.width, kBodyHeightFactor * size.height, kFilterRunner);

    if (mGameInterface) mGameInterface->registerPlayer(this);
    return true;
}

void Bull::updateSpeed(float speed)
{
    mSpeed = speed;
    // Speed 390 gives 7.8 / 390 = 0.02 s a frame; from 468 up the 1/60 s floor holds. A speed of
    // zero or less takes one second a frame and avoids the division.
    const float delay = speed <= 0.f ? 1.f : std::max(kLegStride / speed, kMinFrameDelay);
    if (mRunAnimation) mRunAnimation->setDelayPerUnit(delay);
    auto* loop = static_cast<engine::RepeatForever*>(mRunAction);
    // The running loop keeps its own duration and would hold the old pace: 16 frames at 0.02 s
    // make 0.32 s.
    if (loop && loop->getInnerAction() && mRunAnimation)
        loop->getInnerAction()->setDuration(static_cast<float>(mRunAnimation->getFrames().size()) * delay);
}

void Bull::clearGameInterface()
{
    // From here on the destructor and destroy() skip the call to the run.
    mGameInterface = nullptr;
    // The world belongs to the run that is going away.
    mWorld = nullptr;
}

void Bull::reset()
{
    if (!mSprite) return;
    mSprite->stopAllActions();
    // With a half height of 96 the bull stands at y = 171; its x stays at mX.
    mY = mHalfHeight + kGroundY;
    setPosition(Vec2(mX, mY));
    mSprite->setPosition(Vec2(0.f, 0.f));
    if (mRunAction) mSprite->runAction(mRunAction);
}

void Bull::setPosition(const Vec2& position)
{
    engine::Node::setPosition(position);
    // The height is fixed, so a bull moved up or down leaves its shadow on the ground.
    if (mShadow) mShadow->setPosition(Vec2(position.x, kShadowY));
}

void Bull::beginContact(PhysicsObject* other, b2Body*, b2Body*)
{
    if (!other) return;
    const int type = other->getPhysicsObjectType();
    const bool breakable =
        type == ePhysicsObjectObstacle || type == ePhysicsObjectCage || type == ePhysicsObjectJumper;
    // Objects already destroyed are passed over, so another contact with one does not break it
    // again.
    if (breakable && !other->isDestroyed()) other->hitDestory();
}

void Bull::updateBodyPosition(b2Body* body)
{
    if (body != mBody || !body || !getParent() || !mGameInterface) return;
    const Vec2 world = getParent()->convertToWorldSpace(getPosition());
    engine::Node* gameLayer = mGameInterface->getGameLayer();
    // The body lives in the game layer's space, whichever layer holds the bull; without a game
    // layer the world position is used as it is.
    const Vec2 p = gameLayer ? gameLayer->convertToNodeSpace(world) : world;
    body->SetTransform(b2Vec2((p.x + kBodyOffsetX) * kMetresPerPixel, (p.y + kBodyOffsetY) * kMetresPerPixel),
                       0.f);
}

void Bull::destroy(bool removeNode)
{
    if (mGameInterface) mGameInterface->unregisterPlayer(this);
    destroyBody(mBody);
    if (!removeNode) return;
    if (mSprite) mSprite->removeFromParentAndCleanup(true);
    mSprite = nullptr;
    if (mShadow) mShadow->removeFromParentAndCleanup(true);
    mShadow = nullptr;
    // Last, because leaving the parent may release the bull.
    if (getParent()) removeFromParentAndCleanup(true);
}
