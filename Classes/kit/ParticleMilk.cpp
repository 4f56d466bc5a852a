#include "Classes/kit/ParticleMilk.h"

#include "engine/core/Director.h"

using engine::Color4F;
using engine::Vec2;

ParticleMilk* ParticleMilk::create()
{
    return engine::createAutoreleased<ParticleMilk>();
}

bool ParticleMilk::init()
{
    const unsigned int total = 35;
    if (!initWithTotalParticles(total)) return false;
    duration = 1.15f;
    emitterMode = Mode::eGravity;
    gravity = Vec2(-200.f, -500.f);
    speed = 400.f;
    speedVar = 0.f;
    radialAccel = 0.f;
    radialAccelVar = 0.f;
    angle = 150.f;
    angleVar = 10.f;
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2.f, 60.f));
    posVar = Vec2(0.f, 0.f);
    life = 0.86f;
    lifeVar = 0.29f;
    startSize = 7.f;
    startSizeVar = 2.f;
    endSize = 12.f;
    endSizeVar = 0.f;
    startColor = Color4F(1.f, 1.f, 1.f, 1.f);
    startColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    endColor = Color4F(1.f, 1.f, 1.f, 1.f);
    endColorVar = Color4F(0.f, 0.f, 0.f, 0.f);
    emissionRate = static_cast<float>(total) / life;
    setBlendAdditive(false);
    return true;
}

void ParticleMilk::setRemovedCallback(RemovedCallback callback, void* data)
{
    mRemovedCallback = callback;
    mRemovedCallbackData = data;
}

void ParticleMilk::update(float dt)
{
    // Leaving the parent may drop the last reference to this system; keep it alive to the end.
    retain();
    const bool hadParent = getParent() != nullptr;
    ParticleSystemQuad::update(dt);
    if (hadParent && !getParent() && mRemovedCallback) {
        mRemovedCallback(mRemovedCallbackData);
        // Removal stopped the system's update; it waits, paused, for the next squirt that
        // adds the system to a node again.
        scheduleUpdateWithPriority(1);
    }
    release();
}
