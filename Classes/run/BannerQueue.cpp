/*
 * Banners come in through request and leave through showNext, which has to be called whenever the
 * shown one has gone, or those waiting stay in the queue.
 */
#include "Classes/run/BannerQueue.h"

#include <algorithm>

bool BannerQueue::request(const Banner& banner)
{
    if (!mShowing) {
        mShowing = banner;
        return true;
    }
    // Only the waiting entries are searched, so a word banner can still queue behind one that is
    // showing.
    const bool wordWaiting = std::any_of(mWaiting.begin(), mWaiting.end(),
                                         [](const Banner& waiting) { return waiting.kind == eWordBanner; });
    if (banner.kind != eWordBanner || !wordWaiting) mWaiting.push_back(banner);
    return false;
}

std::optional<BannerQueue::Banner> BannerQueue::showNext()
{
    mShowing.reset();
    if (mWaiting.empty()) return std::nullopt;
    mShowing = mWaiting.front();
    mWaiting.pop_front();
    return mShowing;
}

void BannerQueue::clear()
{
    mShowing.reset();
    mWaiting.clear();
}
