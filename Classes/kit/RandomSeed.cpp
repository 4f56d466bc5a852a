/*
 * Restarts the shared generator from the clock's whole seconds, unless the host's seed is kept.
 */
#include "Classes/kit/RandomSeed.h"

#include <cstdlib>
#include <ctime>

bool RandomSeed::sKeepHostSeed = false;

void RandomSeed::reseedFromClock()
{
    if (!sKeepHostSeed) srand48(static_cast<long>(std::time(nullptr)));
}
