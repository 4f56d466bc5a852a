#pragma once

#include "engine/particles/ParticleSystemQuad.h"

// The confetti of a freed animal or an opened gift: a short burst of fast-spinning reddish bits of varied
// colours flying every way. The caller gives it its picture ("confeti.png") and places it.
class ParticleRescue : public engine::ParticleSystemQuad {
public:
    static ParticleRescue* create();
    bool init();
};
