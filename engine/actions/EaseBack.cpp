/*
 * Wraps an interval action and bends its progress with one of three back curves. Each class
 * supplies its curve through ease() and rebuilds itself around a copied or reversed inner action.
 */
#include "engine/actions/EaseBack.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseBackIn>(&EaseBackIn::initWithAction, action);
}

float EaseBackIn::ease(float t) const
{
    return easing::backIn(t);
}

EaseBackIn* EaseBackIn::clone() const
{
    // The inner action is copied too, so the two wrappers do not share one.
    return create(clonedInner());
}

ActionEase* EaseBackIn::reverse() const
{
    // An in curve played backwards is an out curve, so the inner action is reversed and the
    // wrapper changes to the opposite class.
    return EaseBackOut::create(reversedInner());
}

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseBackOut>(&EaseBackOut::initWithAction, action);
}

float EaseBackOut::ease(float t) const
{
    return easing::backOut(t);
}

EaseBackOut* EaseBackOut::clone() const
{
    return create(clonedInner());
}

ActionEase* EaseBackOut::reverse() const
{
    return EaseBackIn::create(reversedInner());
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action)
{
    return createAutoreleasedWith<EaseBackInOut>(&EaseBackInOut::initWithAction, action);
}

float EaseBackInOut::ease(float t) const
{
    return easing::backInOut(t);
}

EaseBackInOut* EaseBackInOut::clone() const
{
    return create(clonedInner());
}

EaseBackInOut* EaseBackInOut::reverse() const
{
    // The in-out curve is the same from both ends, so only the inner action is reversed.
    return EaseBackInOut::create(reversedInner());
}

} // namespace engine
