#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// A token bucket per client address: each address may make `burst` writes at once and then
// `perSecond` a second. A rate of 0 lets everything through. The table forgets addresses
// whose bucket has filled again (looking at most once a second), so it stays bounded by the
// addresses active lately.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst) : mPerSecond(perSecond), mBurst(burst) {}

    // True when `address` may write now (and counts the write).
    bool allow(const std::string& address) { return allowAt(address, Clock::now()); }
    bool allowAt(const std::string& address, Clock::time_point now);

    std::size_t trackedAddresses() const;

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    static constexpr std::size_t kPruneAbove = 4096;

    double refilled(const Bucket& bucket, Clock::time_point now) const;
    void prune(Clock::time_point now);

    double mPerSecond;
    double mBurst;
    mutable std::mutex mMutex;
    std::unordered_map<std::string, Bucket> mBuckets;
    Clock::time_point mLastPrune{};
};

} // namespace server
