#include "desktop/FramePacer.h"

namespace desktop {

void FramePacer::setInterval(double interval)
{
    if (interval > 0.0) mInterval = interval;
}

double FramePacer::startFrame(double now)
{
    if (!mStarted) {
        mStarted = true;
        mLastStart = now;
        mNextStart = now + mInterval;
        return mInterval;
    }
    double dt = now - mLastStart;
    mLastStart = now;
    // Started within a frame of the plan: keep the plan, so waits that end a little late do not
    // add up. Further behind: plan from now.
    mNextStart += mInterval;
    if (mNextStart < now) mNextStart = now + mInterval;
    if (dt < 0.0) dt = 0.0;
    return dt > kMaxFrameTime ? kMaxFrameTime : dt;
}

double FramePacer::timeUntilNextFrame(double now) const
{
    if (!mStarted) return 0.0;
    double wait = mNextStart - now;
    return wait > 0.0 ? wait : 0.0;
}

} // namespace desktop
