#pragma once

// The seeding of the one random generator (lrand48 and drand48). The game reseeds it from the
// clock at start-up and on the loading screen; a host that seeded it itself for a run that must
// come out the same (a fixed seed, a recorded or replayed run) keeps that sequence instead.
class RandomSeed {
public:
    // From now on reseedFromClock() leaves the generator alone.
    static void keepHostSeed() { sKeepHostSeed = true; }
    static void reseedFromClock();
    static bool keepsHostSeed() { return sKeepHostSeed; }

private:
    static bool sKeepHostSeed;
};
