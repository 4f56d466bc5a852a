#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    mOriginalTarget = target;
    mTarget = target;
}

void Action::stop()
{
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
    return mElapsed >= mDuration;
}

void ActionInterval::step(float dt)
{
    mElapsed += dt;
    float t = mDuration > 0.f ? mElapsed / mDuration : 1.f;
    update(std::clamp(t, 0.f, 1.f));
}

void ActionInstant::step(float)
{
    update(1.f);
}

} // namespace engine
