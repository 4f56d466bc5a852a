/*
 * Reads the target's scale when the action starts and interpolates each axis separately towards
 * the stored end scale. Until startWithTarget has run, the start values are only defaults.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleasedWith<ScaleTo>(&ScaleTo::initWithDuration, duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    ActionInterval::initWithDuration(duration);
    mEndScaleX = scaleX;
    mEndScaleY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStartScaleX = target->getScaleX();
    mStartScaleY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!mTarget) return;
    // From 1 to 3, t = 0.5 gives 2. At t = 1 the end values are written without interpolation,
    // which could miss them by rounding.
    mTarget->setScaleX(t == 1.f ? mEndScaleX : actionmath::lerp(mStartScaleX, mEndScaleX, t));
    mTarget->setScaleY(t == 1.f ? mEndScaleY : actionmath::lerp(mStartScaleY, mEndScaleY, t));
}

ScaleTo* ScaleTo::clone() const
{
    return ScaleTo::create(mDuration, mEndScaleX, mEndScaleY);
}

} // namespace engine
