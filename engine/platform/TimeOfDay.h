#pragma once

namespace engine {

// The wall-clock time of day, as the system reports it (seconds and microseconds since the
// epoch).
struct TimeOfDay {
    long seconds = 0;
    long microseconds = 0;

    double toSeconds() const
    {
        return static_cast<double>(seconds) + static_cast<double>(microseconds) * 1e-6;
    }
};

TimeOfDay getTimeOfDay();

} // namespace engine
