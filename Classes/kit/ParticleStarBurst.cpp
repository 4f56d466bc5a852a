/*
 * Adjusts the engine's explosion preset, so any setting not made here keeps the preset's value.
 * The picture and count come first, then colour and motion. ReducedMotion receives the system
 * last.
 */
#include "Classes/kit/ParticleStarBurst.h"

#include "Classes/progress/ReducedMotion.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Color4F;

ParticleStarBurst* ParticleStarBurst::create()
{
    return engine::createAutoreleased<ParticleStarBurst>();
}

bool ParticleStarBurst::init()
{
    // No texture yet: the star frame supplies it below, and without that frame init still
    // succeeds.
    if (!initWithTexture(nullptr)) return false;
    setTotalParticles(100);
    if (engine::SpriteFrame* star = engine::SpriteFrameCache::getInstance()->spriteFrameByName("star.png"))
        setDisplayFrame(star);
    setPositionType(PositionType::eGrouped);
    setAutoRemoveOnFinish(true);
    startColor = Color4F(1.f, 1.f, 1.f, 1.f);
    endColor = Color4F(1.f, 1.f, 1.f, 0.2f);
    startColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    endColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    speed = 300.f;
    startSpin = 360.f;
    startSpinVar = 180.f;
    life = 0.5f;
    setDuration(0.5f);
    ReducedMotion::thin(this);
    return true;
}
