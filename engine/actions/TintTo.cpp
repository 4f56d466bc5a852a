/*
 * Moves a node's colour from whatever it is at the start to a fixed end colour. The start colour
 * is read in startWithTarget and not at creation, so one action can be run again from a different
 * colour. Without RGBAProtocol on the target, mColored stays null and update returns early.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/ActionMath.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

namespace engine {

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return createAutoreleasedWith<TintTo>(&TintTo::initWithDuration, duration, color);
}

bool TintTo::initWithDuration(float duration, const Color3B& color)
{
    ActionInterval::initWithDuration(duration);
    mEndColor = color;
    return true;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mColored = dynamic_cast<RGBAProtocol*>(target);
    if (mColored) {
        mStartColor = mColored->getColor();
    } else {
        logWarning("TintTo: the target has no colour; nothing to tint");
    }
}

void TintTo::update(float t)
{
    if (!mTarget || !mColored) return;
    using actionmath::lerp;
    using actionmath::toByte;
    mColored->setColor(Color3B(toByte(lerp(mStartColor.r, mEndColor.r, t)),
                               toByte(lerp(mStartColor.g, mEndColor.g, t)),
                               toByte(lerp(mStartColor.b, mEndColor.b, t))));
}

TintTo* TintTo::clone() const
{
    // The start colour is left out on purpose of the copy's arguments, because the copy reads its
    // own when it starts.
    return TintTo::create(mDuration, mEndColor);
}

} // namespace engine
