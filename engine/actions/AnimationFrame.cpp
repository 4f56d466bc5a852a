/*
 * Pairs a retained picture with a length in delay units. Initialising refuses a missing picture,
 * and setSpriteFrame ignores null, so a frame that has a picture does not lose it.
 */
#include "engine/actions/AnimationFrame.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits)
{
    return createAutoreleasedWith<AnimationFrame>(&AnimationFrame::initWithSpriteFrame, spriteFrame,
                                                  delayUnits);
}

AnimationFrame::~AnimationFrame()
{
    safeRelease(mSpriteFrame);
}

bool AnimationFrame::initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits)
{
    if (!spriteFrame) {
        logWarning("AnimationFrame: no sprite frame");
        return false;
    }
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative lengths; 0 is accepted.
    if (!(delayUnits >= 0.f)) {
        logWarning("AnimationFrame: a frame cannot last %g units", static_cast<double>(delayUnits));
        return false;
    }
    assignRetained(mSpriteFrame, spriteFrame);
    mDelayUnits = delayUnits;
    return true;
}

void AnimationFrame::setSpriteFrame(SpriteFrame* spriteFrame)
{
    if (spriteFrame) assignRetained(mSpriteFrame, spriteFrame);
}

AnimationFrame* AnimationFrame::clone() const
{
    // The copy shares the picture but has its own length, and can be given another picture
    // separately.
    return create(mSpriteFrame, mDelayUnits);
}

} // namespace engine
