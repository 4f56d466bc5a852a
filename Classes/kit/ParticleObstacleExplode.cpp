/*
 * Sets up a gravity-mode emitter for one burst. The count is settled before the base initialiser
 * runs, and the settings follow it. ReducedMotion receives the system last.
 */
#include "Classes/kit/ParticleObstacleExplode.h"

#include "Classes/progress/ReducedMotion.h"
#include "engine/core/Director.h"

#include <cstdlib>

using engine::Color4F;
using engine::Vec2;

ParticleObstacleExplode* ParticleObstacleExplode::create(int particleCount)
{
    return engine::createAutoreleased<ParticleObstacleExplode>(particleCount);
}

bool ParticleObstacleExplode::init(int particleCount)
{
    // Must precede the unsigned cast, where -1 would become a huge count; 0 stays 0.
    const int total = particleCount < 0 ? kDefaultParticleCount : particleCount;
    if (!initWithTotalParticles(static_cast<unsigned int>(total))) return false;
    duration = 1.75f;
    emitterMode = Mode::eGravity;
    gravity = Vec2(-500.f, -1600.f);
    speed = 650.f;
    speedVar = 10.f;
    radialAccel = 100.f;
    radialAccelVar = 0.f;
    tangentialAccel = 0.f;
    tangentialAccelVar = 0.f;
    // A draw of 5 centres the spray on 85 degrees, spreading it from 75 to 95.
    angle = 80.f + static_cast<float>(lrand48() % 20);
    angleVar = 10.f;
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2.f, 60.f));
    posVar = Vec2(40.f, 15.f);
    // No shorter than the duration: slots freed while the emitter runs would be refilled at once
    // by a second wave.
    life = 1.75f;
    lifeVar = 0.f;
    startSize = 100.f;
    startSizeVar = 5.f;
    endSize = kStartSizeEqualToEndSize;
    startSpin = 0.f;
    startSpinVar = 100.f;
    endSpin = 600.f;
    endSpinVar = 500.f;
    startColor = Color4F(1.f, 1.f, 1.f, 1.f);
    startColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    endColor = Color4F(1.f, 1.f, 1.f, 0.f);
    endColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    // Every fragment in the first frame.
    emissionRate = 1000.f;
    setAutoRemoveOnFinish(true);
    setBlendAdditive(false);
    ReducedMotion::thin(this);
    return true;
}
