/*
 * Keeps the position in the running repetition as mPhase and drives the inner action from it. step
 * adds the frame time, restarts the inner action for each repetition completed and then updates it
 * with the remaining fraction.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createAutoreleasedWith<RepeatForever>(&RepeatForever::initWithAction, action);
}

RepeatForever::~RepeatForever()
{
    safeRelease(mInner);
}

bool RepeatForever::initWithAction(ActionInterval* action)
{
    if (!action) {
        logWarning("RepeatForever: no action");
        return false;
    }
    assignRetained(mInner, action);
    return ActionInterval::initWithDuration(0.f);
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mPhase = 0.0;
    mInner->startWithTarget(target);
}

void RepeatForever::restartInner()
{
    mInner->update(1.f);
    mInner->stop();
    mInner->startWithTarget(mTarget);
}

void RepeatForever::step(float dt)
{
    if (!mTarget) return;
    mElapsed += dt;
    const double length = mInner->getDuration();
    // Within the time tolerance of zero, a repetition is always "done": restart once a step.
    if (length <= 1e-6) {
        // Returning here also avoids the division below and a loop that could not end, as
        // subtracting zero never lowers mPhase.
        restartInner();
        return;
    }
    mPhase += dt;
    while (isTimeReached(static_cast<float>(mPhase), static_cast<float>(length))) {
        // With length 0.5 and mPhase at 1.1, two restarts leave 0.1 and a fraction of 0.2. The max
        // covers an end met slightly early within the tolerance, which would leave a negative
        // phase.
        mPhase = std::max(0.0, mPhase - length);
        restartInner();
        if (!mTarget) return; // the repetition stopped this action
    }
    mInner->update(static_cast<float>(mPhase / length));
}

void RepeatForever::stop()
{
    if (mTarget) mInner->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const
{
    ActionInterval* copy = mInner->clone();
    if (!copy) {
        logWarning("RepeatForever::clone: the action cannot be copied");
        return nullptr;
    }
    return create(copy);
}

RepeatForever* RepeatForever::reverse() const
{
    // The cast also turns a reverse that is missing or not an interval into null.
    auto* back = dynamic_cast<ActionInterval*>(mInner->reverse());
    return back ? create(back) : nullptr;
}

} // namespace engine
