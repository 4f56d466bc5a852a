/*
 * Moves a node in y alone, computing every step from the stored start, so skipped frames leave no
 * drift.
 */
#include "Classes/kit/MoveByY.h"

#include "engine/scene/Node.h"

MoveByY* MoveByY::create(float duration, const engine::Vec2& offset)
{
    return engine::createAutoreleasedWith<MoveByY>(&MoveByY::initWithDuration, duration, offset);
}

void MoveByY::update(float t)
{
    // From y 100 with offset 40, t 0.5 gives 120.
    if (mTarget) mTarget->setPositionY(mStartPosition.y + t * mPositionDelta.y);
}

MoveByY* MoveByY::clone() const
{
    return MoveByY::create(mDuration, mPositionDelta);
}

MoveByY* MoveByY::reverse() const
{
    return MoveByY::create(mDuration, -mPositionDelta);
}
