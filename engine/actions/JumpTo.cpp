/*
 * Reuses the hop path of JumpBy for a fixed destination, working out the offset only once the
 * start position is known.
 */
#include "engine/actions/JumpTo.h"

#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned int jumps)
{
    return createAutoreleasedWith<JumpTo>(&JumpTo::initWithDuration, duration, position, height, jumps);
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, unsigned int jumps)
{
    // The zero offset is a placeholder until startWithTarget.
    if (!JumpBy::initWithDuration(duration, Vec2(), height, jumps)) return false;
    mEndPosition = position;
    return true;
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Must follow the base call, which reads mStartPosition.
    mDelta = mEndPosition - mStartPosition;
}

void JumpTo::update(float t)
{
    if (!mTarget) return;
    // Uses the stored end at t = 1, so rounding can't shift the landing.
    mTarget->setPosition(t == 1.f ? mEndPosition : mStartPosition + offsetAt(t));
}

JumpTo* JumpTo::clone() const
{
    return JumpTo::create(mDuration, mEndPosition, mHeight, mJumps);
}

} // namespace engine
