// The particles around the cow while a power-up runs: the boost's blue and yellow trail, the
// magnet's yellow swirl drawn in towards the cow and the shield's faint ring of sparks. Each
// runs for the effect's time and removes itself when it has finished.

#include "Classes/actors/Player.h"
#include "Classes/progress/ReducedMotion.h"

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
    ReducedMotion::thin(trail);
    return trail;
}

// A radius-mode swirl of "fire.png" sparks around its place.
struct Swirl {
    float startRadius, startRadiusVar, endRadius, endRadiusVar;
    float rotatePerSecondVar;
    float angle, angleVar;
    float life, lifeVar;
    Color4F startColor, endColor;
    float startSize, startSizeVar, endSize, endSizeVar;
};

ParticleSystemQuad* createSwirl(unsigned int total, float seconds, const Swirl& look)
{
    ParticleSystemQuad* swirl = createSystem(total, "fire.png", seconds);
    if (!swirl) return nullptr;
    swirl->setPositionType(ParticleSystem::PositionType::eGrouped);
    swirl->emitterMode = ParticleSystem::Mode::eRadius;
    swirl->startRadius = look.startRadius;
    swirl->startRadiusVar = look.startRadiusVar;
    swirl->endRadius = look.endRadius;
    swirl->endRadiusVar = look.endRadiusVar;
    swirl->rotatePerSecond = 0.f;
    swirl->rotatePerSecondVar = look.rotatePerSecondVar;
    swirl->angle = look.angle;
    swirl->angleVar = look.angleVar;
    swirl->life = look.life;
    swirl->lifeVar = look.lifeVar;
    swirl->startSpin = swirl->startSpinVar = swirl->endSpin = swirl->endSpinVar = 0.f;
    swirl->startColor = look.startColor;
    swirl->endColor = look.endColor;
    swirl->startSize = look.startSize;
    swirl->startSizeVar = look.startSizeVar;
    swirl->endSize = look.endSize;
    swirl->endSizeVar = look.endSizeVar;
    swirl->emissionRate = static_cast<float>(total) / look.life;
    ReducedMotion::thin(swirl);
    return swirl;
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
    // Drawn in from a wide circle towards the cow, yellow.
    // clang-format off
    static const Swirl kMagnet = {
        135.f, 10.f, 10.f, 5.f,            // radius: start, variance, end, variance
        180.f, 0.f, 360.f, 1.05f, 0.5f,    // turn variance, angle, variance, life, variance
        Color4F(1.f, 1.f, 0.f, 0.75f), Color4F(1.f, 1.f, 0.f, 0.2f),
        15.f, 5.f, 20.f, 5.f};             // size: start, variance, end, variance
    // clang-format on
    ParticleSystemQuad* swirl = createSwirl(kMagnetParticles, seconds, kMagnet);
    if (!swirl) return;
    swirl->setPosition(kMagnetOffset);
    mSprite->addChild(swirl);
}

ParticleSystemQuad* Player::createShieldParticle(float seconds)
{
    // A faint ring of sparks just around the bubble.
    // clang-format off
    static const Swirl kShield = {
        85.f, 10.f, 95.f, 25.f,
        225.f, 195.f, 45.f, 0.5f, 0.f,
        Color4F(1.f, 1.f, 1.f, 0.25f), Color4F(1.f, 1.f, 1.f, 0.f),
        20.f, 5.f, 10.f, 5.f};
    // clang-format on
    ParticleSystemQuad* ring = createSwirl(kShieldParticles, seconds, kShield);
    if (ring) ring->setPosition(Vec2(0.f, 0.f));
    return ring;
}
