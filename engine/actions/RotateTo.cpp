/*
 * Works out the shorter turn when the action starts, then sets absolute angles along it.
 */
#include "engine/actions/RotateTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float angle)
{
    return createAutoreleasedWith<RotateTo>(&RotateTo::initWithDuration, duration, angle);
}

bool RotateTo::initWithDuration(float duration, float angle)
{
    ActionInterval::initWithDuration(duration);
    mEndAngle = angle;
    return true;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStartAngle = target->getRotation();
    // The difference folded into (-180, 180].
    float delta = std::fmod(mEndAngle - mStartAngle, 360.f);
    // fmod keeps the sign of its first argument, so the difference can lie on either side: from
    // 350 to 10 it is -340, which becomes 20.
    if (delta > 180.f) delta -= 360.f;
    if (delta <= -180.f) delta += 360.f;
    mDeltaAngle = delta;
}

void RotateTo::update(float t)
{
    if (!mTarget) return;
    // The last value is the requested angle itself; from 350 to 10 the sum would read 370.
    mTarget->setRotation(t == 1.f ? mEndAngle : mStartAngle + mDeltaAngle * t);
}

RotateTo* RotateTo::clone() const
{
    return RotateTo::create(mDuration, mEndAngle);
}

} // namespace engine
