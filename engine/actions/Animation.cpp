/*
 * Builds the list of frames and keeps the total of their units and their fractional starts in step
 * with it. Both ways of filling an animation end in addAnimationFrame, which retains the frame and
 * works out the starts; plain sprite frames are first wrapped in a frame of their own. Copies are
 * built the same way and so compute their own starts.
 */
#include "engine/actions/Animation.h"

#include "engine/actions/AnimationFrame.h"
#include "engine/base/Log.h"

namespace engine {

Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops)
{
    return createAutoreleasedWith<Animation>(&Animation::initWithSpriteFrames, frames, delayPerUnit, loops);
}

Animation* Animation::createWithAnimationFrames(const std::vector<AnimationFrame*>& frames,
                                                float delayPerUnit, unsigned int loops)
{
    return createAutoreleasedWith<Animation>(&Animation::initWithAnimationFrames, frames, delayPerUnit,
                                             loops);
}

Animation::~Animation()
{
    // Gives back the one reference taken per list entry; a frame added twice was retained twice.
    for (AnimationFrame* frame : mFrames)
        frame->release();
}

bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                     unsigned int loops)
{
    mDelayPerUnit = delayPerUnit;
    mLoops = loops;
    for (SpriteFrame* frame : frames)
        addSpriteFrame(frame);
    return true;
}

bool Animation::initWithAnimationFrames(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                                        unsigned int loops)
{
    mDelayPerUnit = delayPerUnit;
    mLoops = loops;
    for (AnimationFrame* frame : frames)
        addAnimationFrame(frame);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        logWarning("Animation: a missing sprite frame is left out");
        return;
    }
    // The new frame is autoreleased, and the retain in addAnimationFrame is what keeps it.
    addAnimationFrame(AnimationFrame::create(frame, 1.f));
}

void Animation::addAnimationFrame(AnimationFrame* frame)
{
    if (!frame) {
        logWarning("Animation: a missing frame is left out");
        return;
    }
    frame->retain();
    mFrames.push_back(frame);
    mTotalDelayUnits += frame->getDelayUnits();
    // A larger total shrinks the earlier fractions, so every start is computed again. Units 1 and
    // 1 start at 0 and 0.5; appending a frame of 2 units makes the starts 0, 0.25 and 0.5.
    mFrameStarts.clear();
    float units = 0.f;
    for (AnimationFrame* each : mFrames) {
        // When the total is zero, every start is 0 instead of the result of a division by zero.
        mFrameStarts.push_back(mTotalDelayUnits > 0.f ? units / mTotalDelayUnits : 0.f);
        units += each->getDelayUnits();
    }
}

Animation* Animation::clone() const
{
    std::vector<AnimationFrame*> frames;
    frames.reserve(mFrames.size());
    // Each frame is cloned so that changing the length of a frame in the copy leaves this
    // animation as it was.
    for (AnimationFrame* frame : mFrames)
        frames.push_back(frame->clone());
    Animation* copy = createWithAnimationFrames(frames, mDelayPerUnit, mLoops);
    copy->setRestoreOriginalFrame(mRestoreOriginalFrame);
    return copy;
}

} // namespace engine
