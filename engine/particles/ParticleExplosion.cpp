/*
 * Fills in the emitter settings for a short burst, after the base class has set up its particle
 * pool.
 */
#include "engine/particles/ParticleExplosion.h"

#include "engine/core/Director.h"

namespace engine {

ParticleExplosion* ParticleExplosion::create(Texture2D* texture)
{
    return createAutoreleasedWith<ParticleExplosion>(&ParticleExplosion::initWithTexture, texture);
}

bool ParticleExplosion::initWithTexture(Texture2D* texture)
{
    const unsigned int total = 300;
    if (!ParticleSystemQuad::initWithTotalParticles(total)) return false;
    duration = 0.1f;
    emitterMode = Mode::eGravity;
    gravity = Vec2(0.f, 0.f);
    speed = 70.f;
    speedVar = 40.f;
    radialAccel = 0.f;
    tangentialAccel = 0.f;
    angle = 90.f;
    // A variance of 360 degrees around 90 reaches every direction, so the base angle hardly
    // matters.
    angleVar = 360.f;
    const Size& win = Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2, win.height / 2));
    // Lifetimes fall between 3 and 7 seconds.
    life = 5.f;
    lifeVar = 2.f;
    startSize = 15.f;
    startSizeVar = 10.f;
    endSize = kStartSizeEqualToEndSize;
    startColor = Color4F(0.7f, 0.1f, 0.2f, 1.f);
    startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.f);
    endColor = Color4F(0.5f, 0.5f, 0.5f, 0.f);
    endColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.f);
    // 300 particles over 0.1 seconds gives 3000 per second, enough to fill the pool within the
    // duration.
    emissionRate = static_cast<float>(total) / duration;
    if (texture) setTexture(texture);
    return true;
}

} // namespace engine
