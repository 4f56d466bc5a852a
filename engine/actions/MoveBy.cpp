/*
 * Moves a target by an offset while keeping track of where it last put it, so that each update can
 * tell outside movement from its own.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createAutoreleasedWith<MoveBy>(&MoveBy::initWithDuration, duration, delta);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta)
{
    ActionInterval::initWithDuration(duration);
    mPositionDelta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStartPosition = target->getPosition();
    mPreviousPosition = mStartPosition;
}

void MoveBy::update(float t)
{
    if (!mTarget) return;
    const Vec2& current = mTarget->getPosition();
    // If the target was left at x = 50 and is now at 60, the start shifts by 10, and a move of 100
    // from 0 ends at 110.
    mStartPosition += current - mPreviousPosition;
    mPreviousPosition = mStartPosition + mPositionDelta * t;
    mTarget->setPosition(mPreviousPosition);
}

MoveBy* MoveBy::clone() const
{
    return MoveBy::create(mDuration, mPositionDelta);
}

MoveBy* MoveBy::reverse() const
{
    return MoveBy::create(mDuration, -mPositionDelta);
}

} // namespace engine
