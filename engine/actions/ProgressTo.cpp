/*
 * Reads the timer's percentage when the action starts and interpolates from there to the stored
 * end value, so a later run can begin from a different percentage.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/actions/ActionMath.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    return createAutoreleasedWith<ProgressTo>(&ProgressTo::initWithDuration, duration, percentage);
}

bool ProgressTo::initWithDuration(float duration, float percentage)
{
    ActionInterval::initWithDuration(duration);
    mEndPercentage = percentage;
    return true;
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mTimer = dynamic_cast<ProgressTimer*>(target);
    if (mTimer) {
        mStartPercentage = mTimer->getPercentage();
    } else {
        logWarning("ProgressTo: the target is not a progress timer");
    }
}

void ProgressTo::update(float t)
{
    if (!mTarget || !mTimer) return;
    // Starting at 40 with an end of 100, t = 0.5 gives 70; t = 1 writes the end value itself, so
    // rounding cannot miss it.
    mTimer->setPercentage(t == 1.f ? mEndPercentage : actionmath::lerp(mStartPercentage, mEndPercentage, t));
}

ProgressTo* ProgressTo::clone() const
{
    // The copy carries no start percentage; it reads its own when started.
    return ProgressTo::create(mDuration, mEndPercentage);
}

} // namespace engine
