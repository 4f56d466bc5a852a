#pragma once

#include "engine/particles/ParticleSystemQuad.h"

// The dark grey exhaust of a tractor: puffs that rise, drift back, grow from 24 to 60 and fade out. It never
// stops by itself; its owner removes it. The caller gives it its picture ("fire.png") and places it.
class ParticleTracktorSmoke : public engine::ParticleSystemQuad {
public:
    static ParticleTracktorSmoke* create();
    bool init();
};
