/*
 * Writes a stored position to the target whatever time fraction update receives, and does nothing
 * without a target; clones carry the same position.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position)
{
    return createAutoreleasedWith<Place>(&Place::initWithPosition, position);
}

bool Place::initWithPosition(const Vec2& position)
{
    mPosition = position;
    return true;
}

void Place::update(float)
{
    if (mTarget) mTarget->setPosition(mPosition);
}

Place* Place::clone() const
{
    return Place::create(mPosition);
}

} // namespace engine
