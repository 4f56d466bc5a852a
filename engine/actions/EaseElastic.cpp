/*
 * Runs an interval action along an elastic curve whose swing length is set by a period. The shared
 * base checks and stores the period, ease passes it to the easing functions, and clone and reverse
 * hand the current value on, including one changed later through setPeriod.
 */
#include "engine/actions/EaseElastic.h"

#include "engine/base/Log.h"

namespace engine {

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative values;
    // the curves divide by the period.
    if (!(period > 0.f)) {
        logWarning("EaseElastic: the period must be positive (got %g)", static_cast<double>(period));
        return false;
    }
    // The period is checked first, so a bad one fails before the base class has taken the action.
    if (!ActionEase::initWithAction(action)) return false;
    mPeriod = period;
    return true;
}

namespace {

// E::initWithAction names the two-argument version in EaseElastic, which hides the base one.
// Default arguments don't apply through a member pointer, so the period is passed explicitly.
template <class E> E* createElastic(ActionInterval* action, float period)
{
    return createAutoreleasedWith<E>(&E::initWithAction, action, period);
}

} // namespace

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    return createElastic<EaseElasticIn>(action, period);
}
float EaseElasticIn::ease(float t) const
{
    return easing::elasticIn(t, mPeriod);
}
EaseElasticIn* EaseElasticIn::clone() const
{
    return create(clonedInner(), mPeriod);
}
ActionEase* EaseElasticIn::reverse() const
{
    return EaseElasticOut::create(reversedInner(), mPeriod);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return createElastic<EaseElasticOut>(action, period);
}
float EaseElasticOut::ease(float t) const
{
    return easing::elasticOut(t, mPeriod);
}
EaseElasticOut* EaseElasticOut::clone() const
{
    return create(clonedInner(), mPeriod);
}
ActionEase* EaseElasticOut::reverse() const
{
    return EaseElasticIn::create(reversedInner(), mPeriod);
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period)
{
    return createElastic<EaseElasticInOut>(action, period);
}
float EaseElasticInOut::ease(float t) const
{
    return easing::elasticInOut(t, mPeriod);
}
EaseElasticInOut* EaseElasticInOut::clone() const
{
    return create(clonedInner(), mPeriod);
}
EaseElasticInOut* EaseElasticInOut::reverse() const
{
    return create(reversedInner(), mPeriod);
}

} // namespace engine
