#pragma once

#include "engine/particles/ParticleSystemQuad.h"

// The fragments of a broken obstacle: all thrown at once up and back (80 to 99 degrees, one
// direction drawn per system so that neighbouring obstacles scatter differently), falling
// hard and fading over 1.75 s. The system removes itself when done. The obstacle gives it
// the picture of its part and may enlarge the fragments.
class ParticleObstacleExplode : public engine::ParticleSystemQuad {
public:
    static constexpr int kDefaultParticleCount = 20;

    // `particleCount` fragments; a negative count (the obstacles' -1) means the default 20.
    static ParticleObstacleExplode* create(int particleCount);
    bool init(int particleCount);
};
