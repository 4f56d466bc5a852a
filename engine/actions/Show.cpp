/*
 * Sets the target visible whatever the time fraction; the reverse is a new Hide action, and
 * neither takes parameters.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create()
{
    return createAutoreleased<Show>();
}

void Show::update(float)
{
    if (mTarget) mTarget->setVisible(true);
}

Show* Show::clone() const
{
    return Show::create();
}

ActionInstant* Show::reverse() const
{
    return Hide::create();
}

} // namespace engine
