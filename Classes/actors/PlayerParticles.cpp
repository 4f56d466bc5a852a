// The particles around the cow while a power-up runs: the boost's blue and yellow trail, the
// magnet's yellow swirl drawn in towards the cow and the shield's faint ring of sparks. Each
// runs for the effect's time and removes itself when it has finished.

#include "Classes/actors/Player.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Color4F;
using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Vec2;

namespace {

constexpr Vec2 kBoostOffset(-5.f, -8.f);
constexpr Vec2 kMagnetOffset(75.f, 65.f);
constexpr unsigned int kBoostParticles = 90;
constexpr float kBoostEmissionRate = 45.f;
constexpr unsigned int kMagnetParticles = 15;
constexpr unsigned int kShieldParticles = 20;
const Color4F kNoVariance(0.f, 0.f, 0.f, 0.f);

// A system of `total` particles with the picture of `frameName`, removed when it has run for
// `seconds`. Null when the picture is missing.
ParticleSystemQuad* createSystem(unsigned int total, const char* frameName, float seconds)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) return nullptr;
    ParticleSystemQuad* system = ParticleSystemQuad::create(total);
    if (!system) return nullptr;
    system->setDisplayFrame(frame);
    system->setAutoRemoveOnFinish(true);
    system->setDuration(seconds);
    system->startColorVar = kNoVariance;
    system->endColorVar = kNoVariance;
    return system;
}

// The boost's trail: thrown backwards, behind the running cow.
ParticleSystemQuad* createBoostTrail(const char* frameName, float seconds)
{
    ParticleSystemQuad* trail = createSystem(kBoostParticles, frameName, seconds);
    if (!trail) return nullptr;
    trail->setPositionType(ParticleSystem::PositionType::eRelative);
    trail->emitterMode = ParticleSystem::Mode::eGravity;
    trail->gravity = Vec2(-1600.f, 0.f);
    trail->speed = 50.f;
    trail->speedVar = 0.f;
    trail->angle = 90.f;
    trail->angleVar = 360.f;
    trail->radialAccel = trail->radialAccelVar = 0.f;
    trail->tangentialAccel = trail->tangentialAccelVar = 0.f;
    trail->emissionRate = kBoostEmissionRate;
    trail->startColor = Color4F(1.f, 1.f, 1.f, 1.f);
    trail->endColor = Color4F(1.f, 1.f, 1.f, 0.7f);
    trail->setBlendAdditive(false);
    trail->setPosition(kBoostOffset);
    return trail;
}

} // namespace

void Player::setBoostParticle(float seconds)
{
    if (!mEffectsNode) return;
    if (ParticleSystemQuad* blue = createBoostTrail("particle_blue.png", seconds)) {
        blue->life = 0.6f;
        blue->lifeVar = 0.3f;
        blue->startSize = 60.f;
        blue->startSizeVar = 10.f;
        blue->endSize = ParticleSystem::kStartSizeEqualToEndSize;
        blue->endSizeVar = 0.f;
        mEffectsNode->addChild(blue);
    }
    if (ParticleSystemQuad* yellow = createBoostTrail("particle_yellow.png", seconds)) {
        yellow->life = 0.5f;
        yellow->lifeVar = 0.2f;
        yellow->startSize = 45.f;
        yellow->startSizeVar = 5.f;
        yellow->endSize = 25.f;
        yellow->endSizeVar = 10.f;
        mEffectsNode->addChild(yellow);
    }
}

void Player::setMagnetParticle(float seconds)
{
    if (!mSprite) return;
    ParticleSystemQuad* swirl = createSystem(kMagnetParticles, "fire.png", seconds);
    if (!swirl) return;
    swirl->setPositionType(ParticleSystem::PositionType::eGrouped);
    swirl->emitterMode = ParticleSystem::Mode::eRadius;
    swirl->startRadius = 135.f;
    swirl->startRadiusVar = 10.f;
    swirl->endRadius = 10.f;
    swirl->endRadiusVar = 5.f;
    swirl->rotatePerSecond = 0.f;
    swirl->rotatePerSecondVar = 180.f;
    swirl->angle = 0.f;
    swirl->angleVar = 360.f;
    swirl->life = 1.05f;
    swirl->lifeVar = 0.5f;
    swirl->startSpin = swirl->startSpinVar = swirl->endSpin = swirl->endSpinVar = 0.f;
    swirl->startColor = Color4F(1.f, 1.f, 0.f, 0.75f);
    swirl->endColor = Color4F(1.f, 1.f, 0.f, 0.2f);
    swirl->startSize = 15.f;
    swirl->startSizeVar = 5.f;
    swirl->endSize = 20.f;
    swirl->endSizeVar = 5.f;
    swirl->emissionRate = static_cast<float>(kMagnetParticles) / swirl->life;
    swirl->setPosition(kMagnetOffset);
    mSprite->addChild(swirl);
}

ParticleSystemQuad* Player::createShieldParticle(float seconds)
{
    ParticleSystemQuad* ring = createSystem(kShieldParticles, "fire.png", seconds);
    if (!ring) return nullptr;
    ring->setPositionType(ParticleSystem::PositionType::eGrouped);
    ring->emitterMode = ParticleSystem::Mode::eRadius;
    ring->startRadius = 85.f;
    ring->startRadiusVar = 10.f;
    ring->endRadius = 95.f;
    ring->endRadiusVar = 25.f;
    ring->rotatePerSecond = 0.f;
    ring->rotatePerSecondVar = 225.f;
    ring->angle = 195.f;
    ring->angleVar = 45.f;
    ring->life = 0.5f;
    ring->lifeVar = 0.f;
    ring->startSpin = ring->startSpinVar = ring->endSpin = ring->endSpinVar = 0.f;
    ring->startColor = Color4F(1.f, 1.f, 1.f, 0.25f);
    ring->endColor = Color4F(1.f, 1.f, 1.f, 0.f);
    ring->startSize = 20.f;
    ring->startSizeVar = 5.f;
    ring->endSize = 10.f;
    ring->endSizeVar = 5.f;
    ring->emissionRate = static_cast<float>(kShieldParticles) / ring->life;
    ring->setPosition(Vec2(0.f, 0.f));
    return ring;
}
