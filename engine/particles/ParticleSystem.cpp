/*
 * Emits, moves and retires particles on the CPU. Each update() first emits what the elapsed time
 * allows, then ages and moves all particles, and calls particlesChanged() afterwards.
 * initParticle() draws the random start values and turns each start and end pair into a rate per
 * second, so updateParticles() only has to add rate times dt. Live particles stay packed in
 * mParticles, whose size is the live count and is limited by mTotalParticles.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shared by all systems, so each one's random values depend on what the others have drawn.
std::uint32_t gRandomState = 0x2545F491u;

// Uniform in [-1, 1] from a xorshift generator.
float randomMinus1To1()
{
    gRandomState ^= gRandomState << 13;
    gRandomState ^= gRandomState >> 17;
    gRandomState ^= gRandomState << 5;
    // The 32-bit state maps linearly: 0 would give -1, the middle about 0 and the largest value 1.
    return static_cast<float>(gRandomState) / 2147483647.5f - 1.f;
}

float vary(float base, float variance) { return base + variance * randomMinus1To1(); }

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

} // namespace

// Zero is replaced because a xorshift generator that reaches zero stays there.
void ParticleSystem::seedRandom(std::uint32_t seed) { gRandomState = seed ? seed : 0x2545F491u; }

bool ParticleSystem::initWithTotalParticles(unsigned int totalParticles)
{
    setTotalParticles(totalParticles);
    mActive = true;
    mElapsed = 0.f;
    mEmitCounter = 0.f;
    scheduleUpdateWithPriority(1);
    return true;
}

void ParticleSystem::setTotalParticles(unsigned int total)
{
    mTotalParticles = total;
    mParticles.reserve(total);
    // Lowering the limit drops the youngest particles, which are at the back.
    if (mParticles.size() > total) mParticles.resize(total);
}

void ParticleSystem::resetSystem()
{
    mActive = true;
    mElapsed = 0.f;
    mEmitCounter = 0.f;
    mParticles.clear();
    particlesChanged();
}

// Ends emission only; particles already alive play out their remaining time.
void ParticleSystem::stopSystem()
{
    mActive = false;
    mElapsed = duration;
    mEmitCounter = 0.f;
}

// The point a new particle remembers as its origin: the node's world position, its position in the
// parent, or zero when grouped.
Vec2 ParticleSystem::emitterReference() const
{
    switch (positionType) {
    case PositionType::eFree:
        return convertToWorldSpace(Vec2());
    case PositionType::eRelative:
        return mPosition;
    case PositionType::eGrouped:
        break;
    }
    return Vec2();
}

void ParticleSystem::addParticle()
{
    if (isFull()) return;
    mParticles.emplace_back();
    initParticle(mParticles.back());
}

void ParticleSystem::initParticle(Particle& p)
{
    // With life 1 and variance 2 the draw can be negative; it becomes 0, and the particle goes in
    // the next updateParticles().
    p.timeToLive = std::max(0.f, vary(life, lifeVar));
    p.pos = Vec2(sourcePosition.x + posVar.x * randomMinus1To1(), sourcePosition.y + posVar.y * randomMinus1To1());

    Color4F start(clamp01(vary(startColor.r, startColorVar.r)), clamp01(vary(startColor.g, startColorVar.g)),
                  clamp01(vary(startColor.b, startColorVar.b)), clamp01(vary(startColor.a, startColorVar.a)));
    Color4F end(clamp01(vary(endColor.r, endColorVar.r)), clamp01(vary(endColor.g, endColorVar.g)),
                clamp01(vary(endColor.b, endColorVar.b)), clamp01(vary(endColor.a, endColorVar.a)));
    p.color = start;
    // Turns differences into rates. Alpha from 1 to 0 over 4 seconds gives -0.25 per second; a
    // zero lifetime gives rate 0 instead of a division by zero.
    float invLife = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;
    p.deltaColor = Color4F((end.r - start.r) * invLife, (end.g - start.g) * invLife, (end.b - start.b) * invLife,
                           (end.a - start.a) * invLife);

    p.size = std::max(0.f, vary(startSize, startSizeVar));
    // The marker is compared before any variance is applied, as it is not a real size.
    if (endSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0.f;
    } else {
        p.deltaSize = (std::max(0.f, vary(endSize, endSizeVar)) - p.size) * invLife;
    }

    float spinStart = vary(startSpin, startSpinVar);
    float spinEnd = vary(endSpin, endSpinVar);
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) * invLife;

    p.startPos = emitterReference();

    float direction = degreesToRadians(vary(angle, angleVar));
    if (emitterMode == Mode::eGravity) {
        float s = vary(speed, speedVar);
        p.dir = Vec2(std::cos(direction), std::sin(direction)) * s;
        p.radialAccel = vary(radialAccel, radialAccelVar);
        p.tangentialAccel = vary(tangentialAccel, tangentialAccelVar);
        // Replaces the start spin drawn above with the flight direction; deltaRotation still
        // applies afterwards.
        if (rotationIsDir) p.rotation = -radiansToDegrees(p.dir.angle());
    } else {
        float radiusStart = vary(startRadius, startRadiusVar);
        float radiusEnd = vary(endRadius, endRadiusVar);
        p.radius = radiusStart;
        p.deltaRadius = endRadius == kStartRadiusEqualToEndRadius ? 0.f : (radiusEnd - radiusStart) * invLife;
        p.angle = direction;
        // Holds radians per second despite its name, because it is added to p.angle, which is in
        // radians.
        p.degreesPerSecond = degreesToRadians(vary(rotatePerSecond, rotatePerSecondVar));
    }
}

void ParticleSystem::updateParticles(float dt)
{
    std::size_t alive = 0;
    for (std::size_t i = 0; i < mParticles.size(); ++i) {
        Particle& p = mParticles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) continue;
        if (emitterMode == Mode::eGravity) {
            // Positions are relative to the emitter, so the radial direction points away from its
            // origin, and the tangential one is that turned by 90 degrees.
            Vec2 radial = p.pos.normalized();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
            p.dir += accel * dt;
            // Uses the velocity already updated in this step.
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        // Keep live particles packed at the front, in order of birth.
        if (alive != i) mParticles[alive] = p;
        ++alive;
    }
    mParticles.resize(alive);
}

void ParticleSystem::update(float dt)
{
    if (mActive && emissionRate > 0.f) {
        float interval = 1.f / emissionRate;
        // No time is saved up while the pool is full, so freed slots do not cause a burst of
        // overdue particles.
        if (!isFull()) mEmitCounter += dt;
        // Time left over carries to the next frame: at 50 per second the interval is 0.02, so a dt
        // of 0.05 emits two and keeps 0.01.
        while (!isFull() && mEmitCounter > interval) {
            addParticle();
            mEmitCounter -= interval;
        }
        mElapsed += dt;
        if (duration != kDurationInfinity && duration < mElapsed) stopSystem();
    }
    // Runs even when stopped, and also ages the particles emitted just above by the full dt.
    updateParticles(dt);
    particlesChanged();

    if (!mActive && mParticles.empty() && autoRemoveOnFinish) {
        unscheduleUpdate();
        // Has to be the last step: the parent may hold the last reference, so this object may be
        // gone afterwards.
        if (mParent) mParent->removeChild(this, true);
    }
}

} // namespace engine
