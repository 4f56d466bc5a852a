/*
 * Wraps an interval action and bends the fraction it receives. The wrapper does the timekeeping:
 * the inner action is started, updated and stopped through it but never stepped.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

ActionEase::~ActionEase()
{
    safeRelease(mInner);
}

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action) {
        logWarning("ActionEase: no action to ease");
        return false;
    }
    assignRetained(mInner, action);
    // The duration is copied once; changing the inner action's duration later does not change the
    // wrapper's.
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ActionEase::update(float t)
{
    if (mTarget) mInner->update(ease(t));
}

void ActionEase::stop()
{
    // The inner action goes first, because the base stop() clears mTarget, which also keeps a
    // second stop() from reaching it.
    if (mTarget) mInner->stop();
    ActionInterval::stop();
}

ActionInterval* ActionEase::reversedInner() const
{
    // Null both when the inner action has no reverse and when that reverse is not an interval.
    return dynamic_cast<ActionInterval*>(mInner->reverse());
}

ActionInterval* ActionEase::clonedInner() const
{
    return mInner->clone();
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    if (!ActionEase::initWithAction(action)) return false;
    mRate = rate;
    return true;
}

} // namespace engine
