#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace server {

// The global leaderboard's answer, kept for a short while: every client of the game asks for
// the same page, so one database query serves all who ask within `lifetime`. A new best on
// this server drops it at once; other servers' new bests show after `lifetime` at most.
class TopScoresCache {
public:
    using Clock = std::chrono::steady_clock;

    explicit TopScoresCache(Clock::duration lifetime) : mLifetime(lifetime) {}

    // The kept answer, or a new one from `make` (called without the lock held) when it is
    // older than the lifetime or was dropped.
    std::string get(const std::function<std::string()>& make);
    void invalidate();

private:
    Clock::duration mLifetime;
    std::mutex mMutex;
    std::string mBody;
    Clock::time_point mMadeAt;
    bool mValid = false;
    unsigned long mGeneration = 0;
};

} // namespace server
