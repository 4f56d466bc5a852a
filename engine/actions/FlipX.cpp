/*
 * Sets a sprite's horizontal flip to a stored value in a single step, ignoring the time fraction.
 */
#include "engine/actions/FlipX.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flip)
{
    return createAutoreleasedWith<FlipX>(&FlipX::initWithFlip, flip);
}

bool FlipX::initWithFlip(bool flip)
{
    mFlip = flip;
    return true;
}

void FlipX::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(mTarget)) {
        sprite->setFlipX(mFlip);
    } else if (mTarget) {
        // Reached only for a target of another type; a null target is skipped silently.
        logWarning("FlipX: the target is not a sprite");
    }
}

FlipX* FlipX::clone() const
{
    return FlipX::create(mFlip);
}

// Sets the opposite flag; it doesn't restore what the sprite had before.
FlipX* FlipX::reverse() const
{
    return FlipX::create(!mFlip);
}

} // namespace engine
