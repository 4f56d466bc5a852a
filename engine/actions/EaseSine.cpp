/*
 * Runs an interval action along a sine curve. The wrappers hold no settings, so ease is a plain
 * forward to easing, and clone and reverse differ only in the inner action and class they pass
 * through create.
 */
#include "engine/actions/EaseSine.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseSineIn>(&EaseSineIn::initWithAction, action);
}

float EaseSineIn::ease(float t) const
{
    return easing::sineIn(t);
}

EaseSineIn* EaseSineIn::clone() const
{
    return create(clonedInner());
}

// The out curve is the in curve turned end for end: sineIn(1/3) is about 0.134 and sineOut(2/3)
// about 0.866, which add up to 1.
ActionEase* EaseSineIn::reverse() const
{
    return EaseSineOut::create(reversedInner());
}

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseSineOut>(&EaseSineOut::initWithAction, action);
}

float EaseSineOut::ease(float t) const
{
    return easing::sineOut(t);
}

EaseSineOut* EaseSineOut::clone() const
{
    return create(clonedInner());
}

ActionEase* EaseSineOut::reverse() const
{
    return EaseSineIn::create(reversedInner());
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseSineInOut>(&EaseSineInOut::initWithAction, action);
}

float EaseSineInOut::ease(float t) const
{
    return easing::sineInOut(t);
}

EaseSineInOut* EaseSineInOut::clone() const
{
    return create(clonedInner());
}

// Half a cosine is symmetric about its midpoint, so the same class serves backwards.
EaseSineInOut* EaseSineInOut::reverse() const
{
    return EaseSineInOut::create(reversedInner());
}

} // namespace engine
