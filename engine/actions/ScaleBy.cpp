/*
 * Captures the target's scale at the start and moves each axis from it to that scale times its
 * factor. As the start is read again on each run, repeated runs multiply: a factor of 2 run twice
 * gives 4 times the first scale.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleasedWith<ScaleBy>(&ScaleBy::initWithDuration, duration, factorX, factorY);
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY)
{
    ActionInterval::initWithDuration(duration);
    mFactorX = factorX;
    mFactorY = factorY;
    return true;
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStartScaleX = target->getScaleX();
    mStartScaleY = target->getScaleY();
}

void ScaleBy::update(float t)
{
    if (!mTarget) return;
    // A start scale of 2 with factor 3 aims for 6, so t = 0.5 gives 4.
    mTarget->setScaleX(actionmath::lerp(mStartScaleX, mStartScaleX * mFactorX, t));
    mTarget->setScaleY(actionmath::lerp(mStartScaleY, mStartScaleY * mFactorY, t));
}

ScaleBy* ScaleBy::clone() const
{
    return ScaleBy::create(mDuration, mFactorX, mFactorY);
}

ScaleBy* ScaleBy::reverse() const
{
    // Checked before the divisions below, where a factor of 4 becomes 0.25.
    if (mFactorX == 0.f || mFactorY == 0.f) return nullptr;
    return ScaleBy::create(mDuration, 1.f / mFactorX, 1.f / mFactorY);
}

} // namespace engine
