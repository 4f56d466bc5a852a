/*
 * Sets a sprite's vertical flip to a stored value in a single step, ignoring the time fraction.
 */
#include "engine/actions/FlipY.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flip)
{
    return createAutoreleasedWith<FlipY>(&FlipY::initWithFlip, flip);
}

bool FlipY::initWithFlip(bool flip)
{
    mFlip = flip;
    return true;
}

void FlipY::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(mTarget)) {
        sprite->setFlipY(mFlip);
    } else if (mTarget) {
        // Reached only for a target of another type; a null target is skipped silently.
        logWarning("FlipY: the target is not a sprite");
    }
}

FlipY* FlipY::clone() const
{
    return FlipY::create(mFlip);
}

// Sets the opposite flag; it doesn't restore what the sprite had before.
FlipY* FlipY::reverse() const
{
    return FlipY::create(!mFlip);
}

} // namespace engine
