/*
 * Blends a target's opacity from the value read at start to a fixed end value. The start step must
 * run before update, since it finds the opacity interface and the start value.
 */
#include "engine/actions/FadeTo.h"

#include "engine/actions/ActionMath.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return createAutoreleasedWith<FadeTo>(&FadeTo::initWithDuration, duration, opacity);
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity)
{
    ActionInterval::initWithDuration(duration);
    mEndOpacity = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Null when the target lacks the interface; update then does nothing, so the warning comes
    // once per start rather than per frame.
    mColored = dynamic_cast<RGBAProtocol*>(target);
    if (mColored) {
        mStartOpacity = mColored->getOpacity();
    } else {
        logWarning("FadeTo: the target has no opacity; nothing to fade");
    }
}

void FadeTo::update(float t)
{
    if (!mTarget || !mColored) return;
    mColored->setOpacity(actionmath::toByte(actionmath::lerp(mStartOpacity, mEndOpacity, t)));
}

// Only duration and end value are passed; the copy reads its own start opacity.
FadeTo* FadeTo::clone() const
{
    return FadeTo::create(mDuration, mEndOpacity);
}

} // namespace engine
