/*
 * Holds the default behaviour of actions and the timing of interval and instant ones. An
 * interval's step() adds up frame time and hands update() the fraction passed, and isDone() looks
 * at the same elapsed time. Both go through isTimeReached(), so the step that sends update(1) also
 * leaves the action done.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool isTimeReached(float time, float boundary)
{
    constexpr float kRelativeTolerance = 1e-6f;
    // A boundary of 10 is reached from about 9.99999; one of 0.5 still gets the full millionth,
    // through the max with 1.
    return time >= boundary - kRelativeTolerance * std::max(1.f, std::fabs(boundary));
}

void Action::startWithTarget(Node* target)
{
    mOriginalTarget = target;
    mTarget = target;
}

void Action::stop()
{
    // The original target is kept, as ActionManager::removeAction() looks an action up by it.
    mTarget = nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration)
{
    mDuration = std::max(duration, 0.f);
    mElapsed = 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mElapsed = 0.f;
}

bool ActionInterval::isDone() const
{
    return isTimeReached(mElapsed, mDuration);
}

void ActionInterval::step(float dt)
{
    mElapsed += dt;
    // A zero duration ends here, so the division below never divides by zero.
    if (mDuration <= 0.f || isTimeReached(mElapsed, mDuration)) {
        update(1.f);
    } else {
        update(std::clamp(mElapsed / mDuration, 0.f, 1.f));
    }
}

float ActionInterval::clampedElapsed() const
{
    if (isTimeReached(mElapsed, mDuration)) return mDuration;
    return std::clamp(mElapsed, 0.f, mDuration);
}

void ActionInstant::step(float)
{
    update(1.f);
}

} // namespace engine
