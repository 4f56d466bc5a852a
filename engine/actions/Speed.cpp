/*
 * Runs an inner interval action on a scaled clock: step forwards the frame time multiplied by the
 * current factor, and the inner action alone decides when the whole is done. The wrapper keeps it
 * retained until destruction.
 */
#include "engine/actions/Speed.h"

#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed)
{
    return createAutoreleasedWith<Speed>(&Speed::initWithAction, action, speed);
}

Speed::~Speed()
{
    safeRelease(mInner);
}

bool Speed::initWithAction(ActionInterval* action, float speed)
{
    if (!action) {
        logWarning("Speed: no action");
        return false;
    }
    assignRetained(mInner, action);
    mSpeed = speed;
    return true;
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    mInner->startWithTarget(target);
}

void Speed::step(float dt)
{
    // With speed 2, a dt of 0.1 reaches the inner action as 0.2.
    if (mTarget) mInner->step(dt * mSpeed);
}

bool Speed::isDone() const
{
    return mInner->isDone();
}

void Speed::stop()
{
    if (mTarget) mInner->stop();
    Action::stop();
}

Speed* Speed::clone() const
{
    ActionInterval* copy = mInner->clone();
    return copy ? create(copy, mSpeed) : nullptr;
}

Speed* Speed::reverse() const
{
    auto* back = dynamic_cast<ActionInterval*>(mInner->reverse());
    return back ? create(back, mSpeed) : nullptr;
}

} // namespace engine
