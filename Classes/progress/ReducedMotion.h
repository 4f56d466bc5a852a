#pragma once

namespace engine {
class ParticleSystem;
}

// The player's wish for less motion on screen, stored as "reducedMotion" ("true"/"false",
// off unless stored). While it is on the screen does not shake, nothing blinks or flashes and
// particle bursts carry about a quarter of their particles. It changes how things look only:
// every random draw and every timing of the game stays as it is. Read on each use, so a change
// shows at once.
class ReducedMotion {
public:
    static constexpr const char* kKey = "reducedMotion";
    // The share of a burst's particles kept while the option is on.
    static constexpr unsigned int kThinning = 4;

    static bool isOn();
    static void setOn(bool on);

    // `particles` thinned to a quarter (never below one) when `reduced`, else unchanged.
    static unsigned int thinnedCount(unsigned int particles, bool reduced);
    // While the option is on: a quarter of the system's particles, emitted at a quarter of
    // its rate, so that the burst keeps its length and its look.
    static void thin(engine::ParticleSystem* system);
};
