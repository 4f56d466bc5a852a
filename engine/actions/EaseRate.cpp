/*
 * Runs an interval action along a power curve. The rate is kept in mRate by the base class, ease
 * reads it on each call, and clone and reverse pass it on unchanged.
 */
#include "engine/actions/EaseRate.h"

#include "engine/actions/Easing.h"

namespace engine {

namespace {

// A null action gives null here, before an object is created.
template <class E> E* createRate(ActionInterval* action, float rate)
{
    return action ? createAutoreleasedWith<E>(&E::initWithAction, action, rate) : nullptr;
}

} // namespace

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    return createRate<EaseIn>(action, rate);
}
float EaseIn::ease(float t) const
{
    return easing::easeIn(t, mRate);
}
EaseIn* EaseIn::clone() const
{
    return create(clonedInner(), mRate);
}
// The same rate is passed, not its reciprocal, because easeOut takes 1 / rate itself: a rate of 2
// means t^2 here and t^0.5 in the reverse.
ActionEase* EaseIn::reverse() const
{
    return EaseOut::create(reversedInner(), mRate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    return createRate<EaseOut>(action, rate);
}
float EaseOut::ease(float t) const
{
    return easing::easeOut(t, mRate);
}
EaseOut* EaseOut::clone() const
{
    return create(clonedInner(), mRate);
}
ActionEase* EaseOut::reverse() const
{
    return EaseIn::create(reversedInner(), mRate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    return createRate<EaseInOut>(action, rate);
}
float EaseInOut::ease(float t) const
{
    return easing::easeInOut(t, mRate);
}
EaseInOut* EaseInOut::clone() const
{
    return create(clonedInner(), mRate);
}
// Both halves use the same rate and mirror each other, so class and rate stay.
EaseInOut* EaseInOut::reverse() const
{
    return create(reversedInner(), mRate);
}

} // namespace engine
