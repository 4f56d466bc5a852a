/*
 * Holds one delegate's registration together with the touches it has claimed, each claim owning a
 * reference that unclaim(), unclaimAll() or the destructor gives back.
 */
#include "engine/core/TouchHandler.h"

#include "engine/core/Touch.h"

#include <algorithm>

namespace engine {

// The cast finds out at run time whether the delegate is also a Ref; if not, nothing is retained
// and its owner must keep it alive. Swallowing is dropped for standard handlers.
TouchHandler::TouchHandler(TouchDelegate* delegate, int priority, bool targeted, bool swallowsTouches)
    : mDelegate(delegate), mRetainedDelegate(dynamic_cast<Ref*>(delegate)), mPriority(priority),
      mTargeted(targeted), mSwallowsTouches(targeted && swallowsTouches)
{
    if (mRetainedDelegate) mRetainedDelegate->retain();
}

TouchHandler::~TouchHandler()
{
    unclaimAll();
    if (mRetainedDelegate) mRetainedDelegate->release();
}

bool TouchHandler::claims(const Touch* touch) const
{
    return std::find(mClaimedTouches.begin(), mClaimedTouches.end(), touch) != mClaimedTouches.end();
}

void TouchHandler::claim(Touch* touch)
{
    // One entry per touch, so a single unclaim() ends the claim.
    if (claims(touch)) return;
    touch->retain();
    mClaimedTouches.push_back(touch);
}

void TouchHandler::unclaim(Touch* touch)
{
    auto it = std::find(mClaimedTouches.begin(), mClaimedTouches.end(), touch);
    if (it == mClaimedTouches.end()) return;
    mClaimedTouches.erase(it);
    touch->release();
}

void TouchHandler::unclaimAll()
{
    for (Touch* touch : mClaimedTouches)
        touch->release();
    mClaimedTouches.clear();
}

} // namespace engine
