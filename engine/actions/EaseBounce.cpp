/*
 * Runs an interval action along a bounce curve. The classes keep no curve data: ease forwards to
 * the stateless functions in easing, and clone and reverse go back through create with a new inner
 * action.
 */
#include "engine/actions/EaseBounce.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseBounceIn>(&EaseBounceIn::initWithAction, action);
}

float EaseBounceIn::ease(float t) const
{
    return easing::bounceIn(t);
}

EaseBounceIn* EaseBounceIn::clone() const
{
    return create(clonedInner());
}

// Bounce-in is 1 - bounceOut(1 - t), so the reversed inner action under the out curve retraces the
// same path: 0.25 into the reverse, the out curve gives about 0.473, which is bounceIn(0.75) =
// 0.527 seen from the other end.
ActionEase* EaseBounceIn::reverse() const
{
    return EaseBounceOut::create(reversedInner());
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseBounceOut>(&EaseBounceOut::initWithAction, action);
}

float EaseBounceOut::ease(float t) const
{
    return easing::bounceOut(t);
}

EaseBounceOut* EaseBounceOut::clone() const
{
    return create(clonedInner());
}

ActionEase* EaseBounceOut::reverse() const
{
    return EaseBounceIn::create(reversedInner());
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseBounceInOut>(&EaseBounceInOut::initWithAction, action);
}

float EaseBounceInOut::ease(float t) const
{
    return easing::bounceInOut(t);
}

EaseBounceInOut* EaseBounceInOut::clone() const
{
    return create(clonedInner());
}

// The in-out curve is its own mirror, so only the inner action is reversed.
EaseBounceInOut* EaseBounceInOut::reverse() const
{
    return EaseBounceInOut::create(reversedInner());
}

} // namespace engine
