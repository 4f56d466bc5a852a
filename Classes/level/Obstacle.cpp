/*
 * Runs a block's life from sprite and body to removal. The node and its sprite have separate
 * parents, so every move has to set both. A block ends in one of three ways: update destroys it
 * off screen, hitDestory blows it up where it stands, or beginContact makes it fall and burst on
 * landing. The last two share createDebris, the explosion and a fade that ends in removeSprite;
 * mFalling and mDestroyed keep them from running twice.
 */
#include "Classes/level/Obstacle.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/ParticleObstacleExplode.h"
#include "Classes/level/ObstacleDestroyed.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Vec2;

Obstacle::Obstacle(GameInterface* gameInterface) : PhysicsObject(gameInterface) {}

Obstacle::~Obstacle()
{
    // Normally destroy() already took the body; one left over must not keep pointing here.
    destroyBody(mBody);
    engine::safeRelease(mDebris);
    engine::safeRelease(mSprite);
}

bool Obstacle::init()
{
    registerWithGame();
    // The sprite must come first, since it sets the mWidth and mHeight used for the body. A
    // picture 100 by 100 gets a box 70 wide and 90 high.
    if (!initSprite(mGameInterface ? mGameInterface->getBatchNodeItems() : nullptr)) return false;
    initBody(0.7f * mWidth, 0.9f * mHeight);
    return true;
}

bool Obstacle::initSprite(engine::Node* layer)
{
    const std::string frameName = getSpriteFrameName();
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) {
        engine::logWarning("Obstacle: no sprite frame %s", frameName.c_str());
        return false;
    }
    engine::assignRetained(mSprite, sprite);
    mSprite->setPosition(Vec2(0.f, 0.f));
    const engine::Size size = mSprite->boundingBox().size;
    setSize(size.width, size.height);
    // Without a layer the sprite is still kept and measured, but has no parent.
    if (layer) layer->addChild(mSprite);
    return true;
}

void Obstacle::setSize(float width, float height)
{
    mWidth = width;
    mHeight = height;
    mHalfWidth = width / 2.f;
    mHalfHeight = height / 2.f;
}

void Obstacle::initBody(float width, float height)
{
    mBody = createBody(mSprite ? mSprite->getPosition() : getPosition());
    addBoxFixture(mBody, width, height, kFilterItem);
}

void Obstacle::scheduleOffScreenCheck()
{
    schedule(&Obstacle::update, kOffScreenCheckInterval);
}

Vec2 Obstacle::getSpritePositionInGameLayer() const
{
    const engine::Node* reference = mSprite ? static_cast<const engine::Node*>(mSprite) : this;
    const engine::Node* parent = reference->getParent();
    // When there is no parent or game layer to convert through, the position is returned in its
    // own coordinates.
    if (!parent || !mGameInterface || !mGameInterface->getGameLayer()) return reference->getPosition();
    return mGameInterface->getGameLayer()->convertToNodeSpace(
        parent->convertToWorldSpace(reference->getPosition()));
}

void Obstacle::update(float)
{
    // Adding the half width makes the right edge count, so a block still partly inside the limit
    // stays.
    if (getSpritePositionInGameLayer().x + mHalfWidth < kOffScreenLeft) {
        unschedule(&Obstacle::update);
        destroy(true);
    }
}

void Obstacle::setPosition(const Vec2& position)
{
    engine::Node::setPosition(position);
    if (mSprite) mSprite->setPosition(position);
}

float Obstacle::getGroundPosY() const
{
    // Half the height above the node's position, lowered by 20: at y 100 with height 80 this is
    // 100 + 40 - 20 = 120.
    return getPositionY() + mHalfHeight - 20.f;
}

void Obstacle::beginContact(PhysicsObject* other, b2Body*, b2Body*)
{
    if (!other || other->getPhysicsObjectType() != ePhysicsObjectObstacleDestroyed || mFalling) return;
    mFalling = true;
    unschedule(&Obstacle::update);
    // Only scheduled here, because Box2D does not allow bodies to be created or destroyed during a
    // contact callback.
    schedule(&Obstacle::hitFallAction, 0.f);
}

void Obstacle::hitDestory()
{
    if (mDestroyed) return;
    mDestroyed = true;
    // Stops a fall in progress, so that it cannot land and start a second explosion and fade.
    if (mFalling) unschedule(&Obstacle::hitFallAnimateAction);
    unschedule(&Obstacle::update);
    schedule(&Obstacle::hitDestoryAction, 0.f);
}

void Obstacle::createDebris()
{
    // Both the fall and the destruction come through here, and a block hit while falling would
    // otherwise get debris twice.
    if (mDebris) return;
    const float height = mSprite ? mSprite->boundingBox().size.height : mHeight;
    // The debris is placed one full block height above this block's position.
    ObstacleDestroyed* debris =
        ObstacleDestroyed::create(mGameInterface, getPositionX(), getPositionY() + height);
    if (!debris) return;
    engine::assignRetained(mDebris, debris);
    if (getParent()) getParent()->addChild(mDebris);
}

void Obstacle::hitDestoryAction(float)
{
    createDebris();
    // Unscheduling itself makes this a one-time step.
    unschedule(&Obstacle::hitDestoryAction);
    playHitDestroySound();
    addExplosionParticle();
    fadeOutAndRemove();
}

void Obstacle::hitFallAction(float)
{
    createDebris();
    mFallSpeed = 0.f;
    unschedule(&Obstacle::hitFallAction);
    // hitDestory may have come between the contact and this call; its own action then does the
    // rest and no fall is started.
    if (mDestroyed) return;
    schedule(&Obstacle::hitFallAnimateAction, 0.f);
}

void Obstacle::hitFallAnimateAction(float dt)
{
    // Uses the speed from before this frame's acceleration, so the first call, with speed 0, does
    // not move the block.
    const float newY = getPositionY() + dt * mFallSpeed;
    mFallSpeed -= kFallAcceleration * dt;
    if (newY >= getLandingY()) {
        updateFallingSpritesY(newY);
        return;
    }
    // From here a hitDestory is ignored, since the landing already runs the explosion and the
    // fade.
    mDestroyed = true;
    // Sets the landing height itself, because newY has already passed below it.
    updateFallingSpritesY(getLandingY());
    unschedule(&Obstacle::hitFallAnimateAction);
    addExplosionParticle();
    fadeOutAndRemove();
}

void Obstacle::updateFallingSpritesY(float y)
{
    if (mSprite) mSprite->setPositionY(y);
    engine::Node::setPosition(Vec2(getPositionX(), y));
}

void Obstacle::fadeOutAndRemove()
{
    // The fade runs on the sprite, so without one the block is removed at once.
    if (!mSprite) {
        removeSprite();
        return;
    }
    mSprite->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOutTime),
                                                engine::CallFunc::create(this, &Obstacle::removeSprite)));
}

void Obstacle::updateParticleParams(ParticleObstacleExplode*) {}

void Obstacle::addExplosionParticle()
{
    if (mSprite) addExplosionParticleAt(mSprite->getPosition());
}

void Obstacle::addExplosionParticleAt(const Vec2& position)
{
    engine::ParticleBatchNode* layer = mGameInterface ? mGameInterface->getItemsParticlesTopLayer() : nullptr;
    if (!layer) return;
    ParticleObstacleExplode* particle = ParticleObstacleExplode::create(getNumberOfExplodeParts());
    if (!particle) return;
    const std::string partName = getSpritePartFrameName();
    engine::SpriteFrame* part = engine::SpriteFrameCache::getInstance()->spriteFrameByName(partName);
    if (!part) {
        engine::logWarning("Obstacle: no sprite frame %s", partName.c_str());
        return;
    }
    particle->setDisplayFrame(part);
    particle->setPositionType(engine::ParticleSystem::PositionType::eGrouped);
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(position);
    // Called after the common settings so that an override can replace them, and before the
    // particle joins the layer.
    updateParticleParams(particle);
    layer->addChild(particle);
}

void Obstacle::removeSprite()
{
    // The block may go with the last reference to it; keep it until the debris is gone too.
    retain();
    destroy(true);
    // The debris outlives the fade and goes only now, together with the block.
    if (mDebris) {
        mDebris->destroy(true);
        engine::safeRelease(mDebris);
    }
    release();
}

void Obstacle::destroy(bool removeNode)
{
    // Done in both cases: a call with false takes away the body but leaves the sprite and node in
    // place.
    destroyBody(mBody);
    if (!removeNode) return;
    if (mSprite) {
        mSprite->removeFromParentAndCleanup(true);
        // The sprite hangs in another parent, so it is removed separately, and the reference held
        // since initSprite is given up.
        engine::safeRelease(mSprite);
    }
    if (getParent()) removeFromParentAndCleanup(true);
}
