#pragma once

#include "engine/particles/ParticleSystemQuad.h"

namespace engine {

// A ready-made burst: every particle at once, flying out in all directions and fading.
class ParticleExplosion : public ParticleSystemQuad {
public:
    static ParticleExplosion* create(Texture2D* texture = nullptr);
    bool initWithTexture(Texture2D* texture);
};

} // namespace engine
