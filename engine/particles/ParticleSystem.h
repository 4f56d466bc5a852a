#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

// A particle emitter simulated on the CPU. Gravity mode: particles fly out at a speed and
// angle and are pulled by gravity, radial and tangential acceleration. Radius mode: they circle
// the emitter at a radius that changes over their life. Drawing is ParticleSystemQuad's job.
class ParticleSystem : public Node {
public:
    enum class Mode { eGravity, eRadius };
    // Free: particles stay where they were emitted in the world when the emitter or its
    // parents move. Relative: they follow the emitter's parent but not the emitter itself.
    // Grouped: they move with the emitter.
    enum class PositionType { eFree, eRelative, eGrouped };

    static constexpr float kDurationInfinity = -1.f;
    static constexpr float kStartSizeEqualToEndSize = -1.f;
    static constexpr float kStartRadiusEqualToEndRadius = -1.f;

    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Color4F color;
        Color4F deltaColor;
        float size = 0.f;
        float deltaSize = 0.f;
        float rotation = 0.f;
        float deltaRotation = 0.f;
        float timeToLive = 0.f;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0.f;
        float tangentialAccel = 0.f;
        // radius mode
        float angle = 0.f;
        float degreesPerSecond = 0.f;
        float radius = 0.f;
        float deltaRadius = 0.f;
    };

    ParticleSystem() = default;
    bool initWithTotalParticles(unsigned int totalParticles);

    void update(float dt) override;
    // Starts emitting again from the beginning, dropping every live particle.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return mActive; }
    bool isFull() const { return mParticles.size() >= mTotalParticles; }
    unsigned int getParticleCount() const { return static_cast<unsigned int>(mParticles.size()); }
    const std::vector<Particle>& getParticles() const { return mParticles; }
    float getElapsed() const { return mElapsed; }

    unsigned int getTotalParticles() const { return mTotalParticles; }
    void setTotalParticles(unsigned int total);

    // ---- parameters (all times in seconds, angles in degrees, sizes in points)
    float duration = kDurationInfinity;
    Vec2 sourcePosition;
    Vec2 posVar;
    float life = 0.f, lifeVar = 0.f;
    float angle = 0.f, angleVar = 0.f;
    Mode emitterMode = Mode::eGravity;
    // gravity mode
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    bool rotationIsDir = false;
    // radius mode
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = 0.f, endRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
    // appearance
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = 0.f, endSizeVar = 0.f;
    Color4F startColor{0.f, 0.f, 0.f, 0.f}, startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor{0.f, 0.f, 0.f, 0.f}, endColorVar{0.f, 0.f, 0.f, 0.f};
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;
    float emissionRate = 0.f;
    PositionType positionType = PositionType::eFree;
    bool autoRemoveOnFinish = false;

    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish = remove; }
    void setPositionType(PositionType type) { positionType = type; }
    void setDuration(float seconds) { duration = seconds; }
    void setBlendAdditive(bool additive) { mBlendAdditive = additive; }
    bool isBlendAdditive() const { return mBlendAdditive; }

    // The engine's own generator for particle variances, so effects never consume the game's
    // random sequence. Seeded with a fixed value; tests may reseed it.
    static void seedRandom(std::uint32_t seed);

protected:
    void addParticle();
    void initParticle(Particle& particle);
    void updateParticles(float dt);
    // Where the emitter is, in the space particles' start positions are kept in.
    Vec2 emitterReference() const;
    // Called after the simulation step; quad systems rebuild their geometry here.
    virtual void particlesChanged() {}

    std::vector<Particle> mParticles;
    unsigned int mTotalParticles = 0;
    bool mActive = true;
    bool mBlendAdditive = false;
    float mElapsed = 0.f;
    float mEmitCounter = 0.f;
};

} // namespace engine
