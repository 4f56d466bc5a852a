/*
 * Sets a progress timer's percentage from two values fixed at creation, so the timer's own reading
 * is not consulted. The target's type is checked once at the start, and later updates work through
 * the pointer kept then.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/actions/ActionMath.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    return createAutoreleasedWith<ProgressFromTo>(&ProgressFromTo::initWithDuration, duration, fromPercentage,
                                                  toPercentage);
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage)
{
    ActionInterval::initWithDuration(duration);
    mFromPercentage = fromPercentage;
    mToPercentage = toPercentage;
    return true;
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Null when the target is another kind of node; update then does nothing.
    mTimer = dynamic_cast<ProgressTimer*>(target);
    if (!mTimer) logWarning("ProgressFromTo: the target is not a progress timer");
}

void ProgressFromTo::update(float t)
{
    if (!mTarget || !mTimer) return;
    // The end value is written directly at t = 1, free of interpolation rounding; from 20 to 60, t
    // = 0.5 gives 40.
    mTimer->setPercentage(t == 1.f ? mToPercentage : actionmath::lerp(mFromPercentage, mToPercentage, t));
}

ProgressFromTo* ProgressFromTo::clone() const
{
    return create(mDuration, mFromPercentage, mToPercentage);
}

ProgressFromTo* ProgressFromTo::reverse() const
{
    return create(mDuration, mToPercentage, mFromPercentage);
}

} // namespace engine
