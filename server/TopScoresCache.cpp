#include "server/TopScoresCache.h"

namespace server {

std::string TopScoresCache::get(const std::function<std::string()>& make)
{
    unsigned long generation = 0;
    Clock::time_point now = Clock::now();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mValid && now - mMadeAt < mLifetime) return mBody;
        generation = mGeneration;
    }
    std::string body = make();
    std::lock_guard<std::mutex> lock(mMutex);
    // A best that arrived while the query ran leaves this answer out of date: not kept.
    if (generation == mGeneration) {
        mBody = body;
        mMadeAt = now;
        mValid = true;
    }
    return body;
}

void TopScoresCache::invalidate()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mValid = false;
    ++mGeneration;
}

} // namespace server
