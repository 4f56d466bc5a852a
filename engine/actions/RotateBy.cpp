/*
 * Reads the target's rotation at the start and sets an absolute angle on each update, so rounding
 * does not build up from frame to frame.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle)
{
    return createAutoreleasedWith<RotateBy>(&RotateBy::initWithDuration, duration, deltaAngle);
}

bool RotateBy::initWithDuration(float duration, float deltaAngle)
{
    ActionInterval::initWithDuration(duration);
    mDeltaAngle = deltaAngle;
    return true;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStartAngle = target->getRotation();
}

void RotateBy::update(float t)
{
    // From 30 with a delta of 90, t = 0.5 gives 75.
    if (mTarget) mTarget->setRotation(mStartAngle + mDeltaAngle * t);
}

RotateBy* RotateBy::clone() const
{
    return RotateBy::create(mDuration, mDeltaAngle);
}

RotateBy* RotateBy::reverse() const
{
    // Turns back from wherever the target is when the new action starts.
    return RotateBy::create(mDuration, -mDeltaAngle);
}

} // namespace engine
