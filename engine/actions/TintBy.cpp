/*
 * Shifts a node's colour by a signed amount per channel. Starting captures the target's current
 * colour, and each update computes from that capture instead of the previous frame's result, so
 * rounding does not build up. A target without RGBAProtocol gets a warning and its updates do
 * nothing.
 */
#include "engine/actions/TintBy.h"

#include "engine/actions/ActionMath.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

namespace engine {

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue)
{
    return createAutoreleasedWith<TintBy>(&TintBy::initWithDuration, duration, deltaRed, deltaGreen,
                                          deltaBlue);
}

bool TintBy::initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                              std::int16_t deltaBlue)
{
    ActionInterval::initWithDuration(duration);
    mDeltaRed = deltaRed;
    mDeltaGreen = deltaGreen;
    mDeltaBlue = deltaBlue;
    return true;
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The cast also gives null for a null target, and it replaces the pointer left by an earlier
    // run.
    mColored = dynamic_cast<RGBAProtocol*>(target);
    if (mColored) {
        mStartColor = mColored->getColor();
    } else {
        logWarning("TintBy: the target has no colour; nothing to tint");
    }
}

void TintBy::update(float t)
{
    if (!mTarget || !mColored) return;
    using actionmath::toByte;
    // A start red of 200 with a delta of -100 gives 150 at t 0.5.
    mColored->setColor(Color3B(toByte(mStartColor.r + mDeltaRed * t), toByte(mStartColor.g + mDeltaGreen * t),
                               toByte(mStartColor.b + mDeltaBlue * t)));
}

TintBy* TintBy::clone() const
{
    return TintBy::create(mDuration, mDeltaRed, mDeltaGreen, mDeltaBlue);
}

TintBy* TintBy::reverse() const
{
    return TintBy::create(mDuration, static_cast<std::int16_t>(-mDeltaRed),
                          static_cast<std::int16_t>(-mDeltaGreen), static_cast<std::int16_t>(-mDeltaBlue));
}

} // namespace engine
