/*
 * Runs an interval action along an exponential curve. Each ease call depends on t alone, so clones
 * need nothing beyond their own inner action, and every copy or reverse is built through the
 * matching create.
 */
#include "engine/actions/EaseExponential.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseExponentialIn>(&EaseExponentialIn::initWithAction, action);
}

float EaseExponentialIn::ease(float t) const
{
    return easing::exponentialIn(t);
}

EaseExponentialIn* EaseExponentialIn::clone() const
{
    return create(clonedInner());
}

// The out curve equals 1 - exponentialIn(1 - t), so it plays the in curve backwards over the
// reversed inner action. At the halfway point the in curve stands at 0.03125 and the out curve at
// 0.96875, which is the same place counted from the other end.
ActionEase* EaseExponentialIn::reverse() const
{
    return EaseExponentialOut::create(reversedInner());
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseExponentialOut>(&EaseExponentialOut::initWithAction, action);
}

float EaseExponentialOut::ease(float t) const
{
    return easing::exponentialOut(t);
}

EaseExponentialOut* EaseExponentialOut::clone() const
{
    return create(clonedInner());
}

ActionEase* EaseExponentialOut::reverse() const
{
    return EaseExponentialIn::create(reversedInner());
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseExponentialInOut>(&EaseExponentialInOut::initWithAction, action);
}

float EaseExponentialInOut::ease(float t) const
{
    return easing::exponentialInOut(t);
}

EaseExponentialInOut* EaseExponentialInOut::clone() const
{
    return create(clonedInner());
}

// The two halves mirror each other about the midpoint, so the curve class stays the same.
EaseExponentialInOut* EaseExponentialInOut::reverse() const
{
    return EaseExponentialInOut::create(reversedInner());
}

} // namespace engine
