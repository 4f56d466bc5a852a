/*
 * Interpolates from the position read at start to a fixed end. Each update writes an absolute
 * position, so outside movement in between is overwritten.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleasedWith<MoveTo>(&MoveTo::initWithDuration, duration, position);
}

bool MoveTo::initWithDuration(float duration, const Vec2& position)
{
    ActionInterval::initWithDuration(duration);
    mEndPosition = position;
    return true;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStartPosition = target->getPosition();
}

void MoveTo::update(float t)
{
    if (!mTarget) return;
    // The sum below can miss the end by a rounding error, so the final step sets it directly.
    if (t == 1.f) {
        mTarget->setPosition(mEndPosition);
    } else {
        mTarget->setPosition(mStartPosition + (mEndPosition - mStartPosition) * t);
    }
}

// The start position isn't passed on; a clone reads its own when started.
MoveTo* MoveTo::clone() const
{
    return MoveTo::create(mDuration, mEndPosition);
}

} // namespace engine
