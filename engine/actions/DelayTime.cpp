/*
 * Makes delays that carry nothing but a duration, so a copy and a reversal are both a new delay of
 * equal length.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleasedWith<DelayTime>(&DelayTime::initWithDuration, duration);
}

DelayTime* DelayTime::clone() const
{
    return DelayTime::create(mDuration);
}

DelayTime* DelayTime::reverse() const
{
    return DelayTime::create(mDuration);
}

} // namespace engine
