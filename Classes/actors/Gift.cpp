/*
 * Handles what sets the box apart from a block: contact with one of the cow's bodies tells the run
 * and then breaks the box, while any other contact goes to the block's own handling. Breaking
 * shows the inherited fragments plus a confetti emitter that the particle layer holds.
 */
#include "Classes/actors/Gift.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/ParticleRescue.h"
#include "Classes/kit/SoundPlayer.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

Gift* Gift::create(GameInterface* gameInterface, float x, float y)
{
    return createPlaced<Gift>(gameInterface, x, y, 10.f);
}

bool Gift::init()
{
    // Registering before the sprite check is balanced on failure, because the destructor reports
    // the end of a registered object.
    registerWithGame();
    if (!initSprite(mGameInterface ? mGameInterface->getBatchNodeItems() : nullptr)) return false;
    initBody(0.7f * mWidth, 0.4f * mHeight);
    return true;
}

void Gift::beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody)
{
    if (!other || other->getPhysicsObjectType() != ePhysicsObjectPlayer) {
        Obstacle::beginContact(other, otherBody, ownBody);
        return;
    }
    // Several bodies of the cow can touch the box one after another; those arriving once it is
    // destroyed must not give a second prize.
    if (isDestroyed()) return;
    if (mGameInterface) mGameInterface->tookGift();
    hitDestory();
}

void Gift::addExplosionParticle()
{
    Obstacle::addExplosionParticle();
    engine::ParticleBatchNode* layer = mGameInterface ? mGameInterface->getItemsParticlesTopLayer() : nullptr;
    engine::SpriteFrame* confetti = engine::SpriteFrameCache::getInstance()->spriteFrameByName("confeti.png");
    // The straw is already out by now, so a missing layer or frame costs only the confetti.
    if (!layer || !mSprite) return;
    if (!confetti) {
        engine::logWarning("Gift: no sprite frame confeti.png");
        return;
    }
    ParticleRescue* particle = ParticleRescue::create();
    if (!particle) return;
    particle->setDisplayFrame(confetti);
    particle->setPositionType(engine::ParticleSystem::PositionType::eGrouped);
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(mSprite->getPosition());
    layer->addChild(particle);
}

void Gift::playHitDestroySound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("daily_word.wav", 0.2f);
}
