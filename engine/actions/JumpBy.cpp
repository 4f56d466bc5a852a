/*
 * Adds a hop-shaped lift to a straight move. Each update first folds outside movement into the
 * start position, then places the target at that start plus offsetAt(t).
 */
#include "engine/actions/JumpBy.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned int jumps)
{
    return createAutoreleasedWith<JumpBy>(&JumpBy::initWithDuration, duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, unsigned int jumps)
{
    // Refuses zero jumps before any field is set.
    if (jumps == 0) return false;
    ActionInterval::initWithDuration(duration);
    mDelta = delta;
    mHeight = height;
    mJumps = jumps;
    return true;
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mStartPosition = target->getPosition();
    mPreviousPosition = mStartPosition;
}

Vec2 JumpBy::offsetAt(float t) const
{
    // The fraction within the current hop: with 2 jumps, t = 0.25 gives 0.5, the top of the first
    // hop.
    float hop = std::fmod(t * static_cast<float>(mJumps), 1.f);
    // Keeps the lift at zero from the end on, even if an overshooting ease passes t above 1.
    if (t >= 1.f) hop = 0.f;
    // The factor 4 makes the peak at hop = 0.5 equal mHeight.
    const float lift = mHeight * 4.f * hop * (1.f - hop);
    return Vec2(mDelta.x * t, mDelta.y * t + lift);
}

void JumpBy::update(float t)
{
    if (!mTarget) return;
    mStartPosition += mTarget->getPosition() - mPreviousPosition;
    mPreviousPosition = mStartPosition + offsetAt(t);
    mTarget->setPosition(mPreviousPosition);
}

JumpBy* JumpBy::clone() const
{
    return JumpBy::create(mDuration, mDelta, mHeight, mJumps);
}

JumpBy* JumpBy::reverse() const
{
    return JumpBy::create(mDuration, -mDelta, mHeight, mJumps);
}

} // namespace engine
