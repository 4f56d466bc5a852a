/*
 * Sets up a gravity-mode emitter without an end. The base initialiser comes first, and the
 * settings follow only if it succeeds. Each puff starts upward and is pulled left as it ages.
 */
#include "Classes/kit/ParticleTracktorSmoke.h"

#include "engine/core/Director.h"

using engine::Color4F;
using engine::Vec2;

ParticleTracktorSmoke* ParticleTracktorSmoke::create()
{
    return engine::createAutoreleased<ParticleTracktorSmoke>();
}

bool ParticleTracktorSmoke::init()
{
    const unsigned int total = 20;
    if (!initWithTotalParticles(total)) return false;
    duration = kDurationInfinity;
    emitterMode = Mode::eGravity;
    // Over 1.6 s this pull shifts a puff about 0.5 * 100 * 1.6 * 1.6 = 128 units left.
    gravity = Vec2(-100.f, 0.f);
    speed = 100.f;
    speedVar = 20.f;
    radialAccel = 0.f;
    radialAccelVar = 0.f;
    angle = 90.f;
    angleVar = 10.f;
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2.f, 60.f));
    posVar = Vec2(3.f, 5.f);
    life = 1.6f;
    lifeVar = 0.25f;
    startSize = 24.f;
    startSizeVar = 5.f;
    endSize = 60.f;
    endSizeVar = 0.f;
    startColor = Color4F(0.1f, 0.1f, 0.1f, 1.f);
    startColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    endColor = Color4F(0.f, 0.f, 0.f, 0.f);
    endColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    // 20 / 1.6 gives 12.5 puffs a second, which replaces them as they die and keeps about 20
    // alive.
    emissionRate = static_cast<float>(total) / life;
    setBlendAdditive(false);
    return true;
}
