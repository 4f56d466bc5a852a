/*
 * Sets up a gravity-mode emitter with zero gravity, so particles fly straight out from the
 * window's centre unless the caller moves it. The base initialiser must succeed before any setting
 * is made. ReducedMotion receives the system last.
 */
#include "Classes/kit/ParticleRescue.h"

#include "Classes/progress/ReducedMotion.h"
#include "engine/core/Director.h"

using engine::Color4F;
using engine::Vec2;

ParticleRescue* ParticleRescue::create()
{
    return engine::createAutoreleased<ParticleRescue>();
}

bool ParticleRescue::init()
{
    const unsigned int total = 20;
    if (!initWithTotalParticles(total)) return false;
    // Also divides the total below: 20 / 0.3 is about 67 particles a second.
    duration = 0.3f;
    emitterMode = Mode::eGravity;
    gravity = Vec2(0.f, 0.f);
    speed = 380.f;
    speedVar = 40.f;
    radialAccel = 0.f;
    radialAccelVar = 0.f;
    tangentialAccel = 0.f;
    tangentialAccelVar = 0.f;
    angle = 90.f;
    angleVar = 360.f;
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2.f, win.height / 2.f));
    posVar = Vec2(0.f, 0.f);
    life = 0.7f;
    lifeVar = 0.3f;
    startSize = 15.f;
    startSizeVar = 5.f;
    endSize = 12.f;
    endSizeVar = 0.f;
    startSpin = 150.f;
    startSpinVar = 300.f;
    endSpin = 2900.f;
    endSpinVar = 1900.f;
    startColor = Color4F(0.7f, 0.1f, 0.2f, 1.f);
    // Red ranges from 0.2 to 1.2 and green from -0.4 to 0.6 before any clamping.
    startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.f);
    endColor = Color4F(0.5f, 0.5f, 0.5f, 0.f);
    endColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.1f);
    // The whole burst comes out within the 0.3 s the emitter runs.
    emissionRate = static_cast<float>(total) / duration;
    setBlendAdditive(false);
    ReducedMotion::thin(this);
    return true;
}
