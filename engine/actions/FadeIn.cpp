/*
 * Fixes the end opacity of a FadeTo at 255.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleasedWith<FadeIn>(&FadeIn::initWithDuration, duration);
}

bool FadeIn::initWithDuration(float duration)
{
    return FadeTo::initWithDuration(duration, 255);
}

FadeIn* FadeIn::clone() const
{
    return FadeIn::create(mDuration);
}

// The FadeOut ends at 0, not at the opacity this fade began from.
FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(mDuration);
}

} // namespace engine
