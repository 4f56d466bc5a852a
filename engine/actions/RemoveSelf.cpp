#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createAutoreleasedWith<RemoveSelf>(&RemoveSelf::initWithCleanup, cleanup);
}

bool RemoveSelf::initWithCleanup(bool cleanup)
{
    mCleanup = cleanup;
    return true;
}

void RemoveSelf::update(float)
{
    // The action manager keeps the target alive until the end of the frame.
    if (mTarget) mTarget->removeFromParentAndCleanup(mCleanup);
}

RemoveSelf* RemoveSelf::clone() const
{
    return RemoveSelf::create(mCleanup);
}

} // namespace engine
