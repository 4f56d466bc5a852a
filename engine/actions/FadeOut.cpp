/*
 * Fixes the end opacity of a FadeTo at 0.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleasedWith<FadeOut>(&FadeOut::initWithDuration, duration);
}

bool FadeOut::initWithDuration(float duration)
{
    return FadeTo::initWithDuration(duration, 0);
}

FadeOut* FadeOut::clone() const
{
    return FadeOut::create(mDuration);
}

// The FadeIn ends at 255, even if this fade began from a lower opacity.
FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(mDuration);
}

} // namespace engine
