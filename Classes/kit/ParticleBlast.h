#pragma once

#include "engine/particles/ParticleSystemQuad.h"

// The dust cloud of a bomb or of the farmer's engine blowing up: 50 big puffs thrown up and back, shrinking
// and fading over about 2.3 s. The caller gives it its picture ("dust.png") and places it.
class ParticleBlast : public engine::ParticleSystemQuad {
public:
    static ParticleBlast* create();
    bool init();
};
