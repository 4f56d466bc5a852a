/*
 * Starts the inner action normally, so that it can read its start state from the target, then
 * feeds it mirrored time. At t = 0.25 the inner action is shown at 0.75, and t = 1 takes it back
 * to 0.
 */
#include "engine/actions/ReverseTime.h"

#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"

namespace engine {

ReverseTime* ReverseTime::create(FiniteTimeAction* action)
{
    return createAutoreleasedWith<ReverseTime>(&ReverseTime::initWithAction, action);
}

ReverseTime::~ReverseTime()
{
    safeRelease(mInner);
}

bool ReverseTime::initWithAction(FiniteTimeAction* action)
{
    if (!action || dynamic_cast<RepeatForever*>(action)) {
        logWarning("ReverseTime: needs an action of finite length");
        return false;
    }
    assignRetained(mInner, action);
    return ActionInterval::initWithDuration(action->getDuration());
}

void ReverseTime::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ReverseTime::update(float t)
{
    if (mTarget) mInner->update(1.f - t);
}

void ReverseTime::stop()
{
    if (mTarget) mInner->stop();
    ActionInterval::stop();
}

ReverseTime* ReverseTime::clone() const
{
    FiniteTimeAction* copy = mInner->clone();
    return copy ? create(copy) : nullptr;
}

FiniteTimeAction* ReverseTime::reverse() const
{
    // Reversing twice gives forward play, so a plain copy of the inner action is enough and no
    // wrapper is needed.
    return mInner->clone();
}

} // namespace engine
