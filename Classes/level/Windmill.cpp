/*
 * Builds a tower with a turning rotor and moves two sensor bodies along with the blades. The
 * pictures live in a layer of their own, so setPosition, the off-screen check and destroy handle
 * them separately from the node. Blades hang on the rotor and the rotor on the tower, so moving or
 * removing the tower takes them along. The bodies follow through updateBodyPosition, which reads
 * the rotor's current angle.
 */
#include "Classes/level/Windmill.h"

#include "Classes/contracts/GameInterface.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

namespace {

constexpr float kRiseAboveGround = 262.f;
constexpr float kDistanceAhead = 500.f;
constexpr float kShadowY = 120.f;
constexpr float kHubBelowTop = 50.f;
constexpr float kDegreesToRadians = 3.14159265f / 180.f;

} // namespace

Windmill* Windmill::create(GameInterface* gameInterface, float x, float y)
{
    auto* windmill = new Windmill(gameInterface);
    if (!windmill->init()) {
        delete windmill;
        return nullptr;
    }
    windmill->autorelease();
    windmill->setPosition(Vec2(x + windmill->mHalfWidth + kDistanceAhead, y + kRiseAboveGround));
    windmill->schedule(&Windmill::update, 0.5f);
    return windmill;
}

Windmill::~Windmill()
{
    destroyBody(mWingBodies[0]);
    destroyBody(mWingBodies[1]);
    destroyBody(mBody);
    // The retains taken in init keep both pictures valid after they leave their layer, until this
    // point.
    engine::safeRelease(mBodySprite);
    engine::safeRelease(mShadow);
}

bool Windmill::init()
{
    engine::Sprite* tower = engine::Sprite::createWithSpriteFrameName("windmill_body.png");
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("shadow.png");
    if (!tower || !shadow) {
        engine::logWarning("Windmill: missing the tower or shadow frame");
        return false;
    }
    engine::assignRetained(mBodySprite, tower);
    engine::assignRetained(mShadow, shadow);
    const engine::Size size = mBodySprite->boundingBox().size;
    mWidth = size.width;
    mHeight = size.height;
    mHalfWidth = mWidth / 2.f;
    mHalfHeight = mHeight / 2.f;

    mShadow->setOpacity(50);
    // Stretches the shadow to 50 px wider than the tower: a 200 px tower and a 100 px shadow frame
    // give a scale of 2.5.
    mShadow->setScaleX((mWidth + 50.f) / mShadow->getContentSize().width);
    mShadow->setScaleY(6.2f);
    if (engine::Node* behind = mGameInterface ? mGameInterface->getItemsFirstItemsLayer() : nullptr) {
        behind->addChild(mShadow);
        behind->addChild(mBodySprite);
    }

    mRotor = engine::Node::create();
    // Measured from the tower picture's lower left corner, since the rotor is its child.
    mRotor->setPosition(Vec2(mWidth * 0.5f, mHeight - kHubBelowTop));
    for (int i = 0; i < kWingCount; ++i) {
        mWings[i] = engine::Sprite::createWithSpriteFrameName("windmill_wing.png");
        if (!mWings[i]) {
            engine::logWarning("Windmill: missing the blade frame");
            return false;
        }
        // Anchored at the middle of its top edge, a blade swings about the hub instead of its own
        // centre.
        mWings[i]->setAnchorPoint(Vec2(0.5f, 1.f));
        mWings[i]->setPosition(Vec2(0.f, 0.f));
        // The blades stand at 0, 90, 180 and 270 degrees, so blades i and i + 2 are opposite and
        // can share one body.
        mWings[i]->setRotation(90.f * static_cast<float>(i));
        mRotor->addChild(mWings[i]);
    }
    if (engine::Sprite* hub = engine::Sprite::createWithSpriteFrameName("windmill_pivot.png"))
        mRotor->addChild(hub);
    mBodySprite->addChild(mRotor);
    mRotor->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnTime, 360.f)));

    initWingBodies();
    return true;
}

void Windmill::initWingBodies()
{
    // Blade 0 has no rotation, so its bounding box is the plain width and length.
    const engine::Size wing = mWings[0]->boundingBox().size;
    for (b2Body*& body : mWingBodies) {
        body = createBody(mBodySprite->getPosition());
        // The box is centred on the hub, so two blade lengths reach the tips of both opposite
        // blades.
        addBoxFixture(body, wing.width, 2.f * wing.height, kFilterItem);
    }
}

void Windmill::update(float)
{
    if (!mBodySprite || !mGameInterface || !mGameInterface->getGameLayer()) return;
    const engine::Node* parent = mBodySprite->getParent();
    const Vec2 world =
        parent ? parent->convertToWorldSpace(mBodySprite->getPosition()) : mBodySprite->getPosition();
    // Compares the right edge: with a half width of 150, a centre at -700 gives -550, which is
    // past -530, and the windmill goes.
    if (mGameInterface->getGameLayer()->convertToNodeSpace(world).x + mHalfWidth < kOffScreenLeft) {
        // Stopped before destroy, which may free this object.
        unschedule(&Windmill::update);
        destroy(true);
    }
}

void Windmill::setPosition(const Vec2& position)
{
    // The pictures are not children of this node, so moving the node alone would leave them
    // behind. The shadow follows x but keeps its own fixed height.
    if (mBodySprite) mBodySprite->setPosition(position);
    if (mShadow) mShadow->setPosition(Vec2(position.x, kShadowY));
    engine::Node::setPosition(position);
}

void Windmill::updateBodyPosition(b2Body* body)
{
    if (!body || !mRotor || !mBodySprite || !mGameInterface || !mGameInterface->getGameLayer()) return;
    for (int pair = 0; pair < kWingBodyCount; ++pair) {
        // Body 0 follows blade 0 and body 1 follows blade 1; another body is left as it is.
        if (body != mWingBodies[pair]) continue;
        const engine::Sprite* wing = mWings[pair];
        const Vec2 hub = mGameInterface->getGameLayer()->convertToNodeSpace(
            mRotor->convertToWorldSpace(wing->getPosition()));
        // Adds up the turns along the parent chain. With the rotor at 30 degrees, pair 1 gets 90 +
        // 30 = 120 on an upright tower, passed to Box2D as -120 degrees in radians.
        const float degrees = wing->getRotation() + mRotor->getRotation() + mBodySprite->getRotation();
        body->SetTransform(b2Vec2(hub.x * kMetresPerPixel, hub.y * kMetresPerPixel),
                           -degrees * kDegreesToRadians);
    }
}

void Windmill::destroy(bool removeNode)
{
    destroyBody(mBody);
    destroyBody(mWingBodies[0]);
    destroyBody(mWingBodies[1]);
    // Without removeNode the sensors go but the pictures and the node stay in their layers.
    if (!removeNode) return;
    if (mBodySprite) mBodySprite->removeFromParentAndCleanup(true);
    if (mShadow) mShadow->removeFromParentAndCleanup(true);
    // Comes last, because leaving the parent may release the final reference to this object.
    if (getParent()) removeFromParentAndCleanup(true);
}

void Windmill::hitDestory()
{
    if (mDestroyed) return;
    mDestroyed = true;
    unschedule(&Windmill::update);
}
