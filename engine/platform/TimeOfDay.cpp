/*
 * Reads the wall clock with gettimeofday and hands its seconds and microseconds over as separate
 * longs.
 */
#include "engine/platform/TimeOfDay.h"

#include <sys/time.h>

namespace engine {

TimeOfDay getTimeOfDay()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    TimeOfDay time;
    time.seconds = static_cast<long>(now.tv_sec);
    time.microseconds = static_cast<long>(now.tv_usec);
    return time;
}

} // namespace engine
