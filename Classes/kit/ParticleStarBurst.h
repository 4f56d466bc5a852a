#pragma once

#include "engine/particles/ParticleExplosion.h"

// The burst of stars that greets an achievement (a high score, a mission, the daily word):
// 100 white "star.png" particles thrown out at 300 units a second, spinning, fading to a fifth
// of their opacity within half a second; it removes itself when done. The caller places it.
class ParticleStarBurst : public engine::ParticleExplosion {
public:
    static ParticleStarBurst* create();
    bool init();
};
