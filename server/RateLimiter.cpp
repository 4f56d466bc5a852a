/*
 * Refills are worked out on demand: no timer runs, and a bucket catches up from the time elapsed
 * when its address asks again.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

double RateLimiter::refilled(const Bucket& bucket, Clock::time_point now) const
{
    // `allow` reads the clock before `allowAt` waits for the lock, so `now` can lie behind
    // `updated`; that counts as no time passed.
    double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    return std::min(mBurst, bucket.tokens + std::max(0.0, seconds) * mPerSecond);
}

void RateLimiter::prune(Clock::time_point now)
{
    for (auto it = mBuckets.begin(); it != mBuckets.end();) {
        // A full bucket is what a new address starts with, so forgetting it changes no answer.
        if (refilled(it->second, now) >= mBurst) {
            it = mBuckets.erase(it);
        } else {
            ++it;
        }
    }
}

bool RateLimiter::allowAt(const std::string& address, Clock::time_point now)
{
    if (mPerSecond <= 0) return true;
    std::lock_guard<std::mutex> lock(mMutex);
    if (mBuckets.size() > kPruneAbove && now - mLastPrune >= std::chrono::seconds(1)) {
        prune(now);
        mLastPrune = now;
    }
    auto found = mBuckets.find(address);
    if (found == mBuckets.end()) found = mBuckets.emplace(address, Bucket{mBurst, now}).first;
    Bucket& bucket = found->second;
    bucket.tokens = refilled(bucket, now);
    bucket.updated = now;
    // At 5 a second, an emptied bucket holds 0.5 after 100 ms and is refused, 1.0 after 200 ms and
    // is allowed.
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

std::size_t RateLimiter::trackedAddresses() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBuckets.size();
}

} // namespace server
