/*
 * Sets up a block whose sensor sits lower than its node, keeps that offset whenever the body is
 * moved, and plays the board's bounce when the cow lands.
 */
#include "Classes/level/ObstacleJumper.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Vec2;

Jumper* Jumper::create(GameInterface* gameInterface, float x, float y)
{
    return createPlaced<Jumper>(gameInterface, x, y, kBodyDrop);
}

bool Jumper::init()
{
    if (!initSprite(mGameInterface ? mGameInterface->getBatchNodeItems() : nullptr)) return false;
    // Comes before initBody because the sensor is cut from the reduced size: a picture 250 px tall
    // gives a block of 100 and a sensor of 90.
    setSize(mWidth, mHeight / 2.5f);
    initBody(0.7f * mWidth, 0.9f * mHeight);
    return true;
}

void Jumper::updateBodyPosition(b2Body* body)
{
    if (!body || !getParent() || !mGameInterface || !mGameInterface->getGameLayer()) return;
    Vec2 inGame =
        mGameInterface->getGameLayer()->convertToNodeSpace(getParent()->convertToWorldSpace(getPosition()));
    // Undoes the rise given in create: for y = 100 the node sits at 160 and the sensor at 100, as
    // long as both layers share an origin.
    inGame.y -= kBodyDrop;
    // The sign flips because the node turns clockwise in degrees while Box2D turns
    // counter-clockwise in radians.
    body->SetTransform(b2Vec2(inGame.x * kMetresPerPixel, inGame.y * kMetresPerPixel),
                       -getRotation() * kRadiansPerDegree);
}

void Jumper::touchedPlayerGround()
{
    if (!mSprite) return;
    engine::Animation* bounce = Utils::getAnimation("trampoline_", 0, 3, 0.04f, 0);
    // The last frame is the board springing back; the board comes to rest on the first.
    bounce->setRestoreOriginalFrame(true);
    engine::Animate* animate = engine::Animate::create(bounce);
    if (!animate) return;
    // A bounce cut short starts the next one from the resting board.
    mSprite->stopActionByTag(kBounceActionTag);
    if (engine::SpriteFrame* rest =
            engine::SpriteFrameCache::getInstance()->spriteFrameByName(getSpriteFrameName()))
        mSprite->setDisplayFrame(rest);
    animate->setTag(kBounceActionTag);
    mSprite->runAction(animate);
}

void Jumper::addExplosionParticle()
{
    if (mSprite) addExplosionParticleAt(mSprite->getPosition() - Vec2(0.f, kParticleDrop));
}

void Jumper::playHitDestroySound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("crash_wall.wav", 0.2f);
}
