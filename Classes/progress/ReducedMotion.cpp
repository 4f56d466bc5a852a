/*
 * Stores the reduced-motion switch through GameApi and scales particle systems down while it is
 * on.
 */
#include "Classes/progress/ReducedMotion.h"

#include "Classes/progress/GameApi.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

bool ReducedMotion::isOn()
{
    return GameApi::sharedGameApi()->getBoolForKey(kKey, false);
}

void ReducedMotion::setOn(bool on)
{
    GameApi::sharedGameApi()->setBoolForKey(kKey, on);
}

unsigned int ReducedMotion::thinnedCount(unsigned int particles, bool reduced)
{
    if (!reduced || particles == 0) return particles;
    // Adding half the divisor rounds to nearest: 10 particles give 3, and 1 would give 0 but is
    // raised to 1.
    return std::max(1u, (particles + kThinning / 2) / kThinning);
}

void ReducedMotion::thin(engine::ParticleSystem* system)
{
    if (!system || !isOn()) return;
    const unsigned int total = system->getTotalParticles();
    const unsigned int kept = thinnedCount(total, true);
    system->setTotalParticles(kept);
    // Uses the real ratio after rounding, 3/10 rather than 1/4.
    if (total > 0) system->emissionRate *= static_cast<float>(kept) / static_cast<float>(total);
}
