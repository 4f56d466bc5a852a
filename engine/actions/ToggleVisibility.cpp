/*
 * Flips the target's visible flag on each update; a second flip undoes the first, so the reverse
 * is simply another toggle.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create()
{
    return createAutoreleased<ToggleVisibility>();
}

void ToggleVisibility::update(float)
{
    if (mTarget) mTarget->setVisible(!mTarget->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return ToggleVisibility::create();
}

ToggleVisibility* ToggleVisibility::reverse() const
{
    return ToggleVisibility::create();
}

} // namespace engine
