/*
 * Sets up a gravity-mode emitter that runs half a second and pulls its particles left. The base
 * initialiser comes first, and a failure there ends init. ReducedMotion receives the system last,
 * with every setting in place.
 */
#include "Classes/kit/ParticleBlast.h"

#include "Classes/progress/ReducedMotion.h"
#include "engine/core/Director.h"

using engine::Color4F;
using engine::Vec2;

ParticleBlast* ParticleBlast::create()
{
    return engine::createAutoreleased<ParticleBlast>();
}

bool ParticleBlast::init()
{
    const unsigned int total = 50;
    if (!initWithTotalParticles(total)) return false;
    duration = 0.5f;
    emitterMode = Mode::eGravity;
    gravity = Vec2(-100.f, 0.f);
    speed = 500.f;
    speedVar = 20.f;
    radialAccel = 0.f;
    radialAccelVar = 0.f;
    angle = 155.f;
    // 155 plus or minus 45 spans 110 to 200 degrees: from steeply up to slightly below level, all
    // leftward.
    angleVar = 45.f;
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2.f, 60.f));
    posVar = Vec2(3.f, 5.f);
    life = 2.3f;
    lifeVar = 0.25f;
    startSize = 280.f;
    startSizeVar = 50.f;
    endSize = 30.f;
    endSizeVar = 0.f;
    startSpin = 150.f;
    startSpinVar = 300.f;
    endSpin = 600.f;
    endSpinVar = 300.f;
    startColor = Color4F(1.f, 1.f, 1.f, 1.f);
    startColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    endColor = Color4F(1.f, 1.f, 1.f, 0.f);
    endColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    // 50 / 2.3 gives about 21.7 particles a second.
    emissionRate = static_cast<float>(total) / life;
    setBlendAdditive(false);
    ReducedMotion::thin(this);
    return true;
}
