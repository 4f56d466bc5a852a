/*
 * Turns the progress of an interval into pictures of an Animation shown on a sprite. Starting
 * finds the sprite, keeps its current picture if the animation asks for that, and resets the loop
 * and the shown index. Each update maps t to a loop and a frame index, and leaves the sprite alone
 * while both stay the same. Stopping puts the kept picture back and forgets the sprite.
 */
#include "engine/actions/Animate.h"

#include "engine/actions/Animation.h"
#include "engine/actions/AnimationFrame.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation)
{
    return createAutoreleasedWith<Animate>(&Animate::initWithAnimation, animation);
}

Animate::~Animate()
{
    safeRelease(mOriginalFrame);
    safeRelease(mAnimation);
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation || animation->getFrames().empty()) {
        logWarning("Animate: the animation has no frames");
        return false;
    }
    assignRetained(mAnimation, animation);
    // The length is worked out once, here: 3 units of 0.2 s played in 2 loops last 1.2 s.
    return ActionInterval::initWithDuration(animation->getDuration() *
                                            static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mSprite = dynamic_cast<Sprite*>(target);
    if (!mSprite) logWarning("Animate: the target is not a sprite");
    // A run removed before stop() may have left its kept picture behind; it must not be put back
    // by this run.
    safeRelease(mOriginalFrame);
    if (mSprite && mAnimation->getRestoreOriginalFrame())
        assignRetained(mOriginalFrame, mSprite->displayFrame());
    // No index equals -1, so the first update shows its picture even when that is picture 0.
    mShownIndex = -1;
    mLoop = 0;
}

std::size_t Animate::frameIndexAt(float loopFraction) const
{
    // The last picture whose start has been reached.
    const std::vector<float>& starts = mAnimation->getFrameStarts();
    // Searching from the second start keeps the result at 0 or above; the list is not empty
    // because initWithAnimation refuses that. With starts 0, 0.25 and 0.5, a fraction of 0.3 stops
    // at 0.5 and gives index 1.
    auto after = std::upper_bound(starts.begin() + 1, starts.end(), loopFraction);
    return static_cast<std::size_t>(after - starts.begin()) - 1;
}

void Animate::update(float t)
{
    if (!mTarget || !mSprite) return;
    const unsigned int loops = std::max(1u, mAnimation->getLoops());
    std::size_t index;
    // At t = 1 the sum below would give fraction 0 of a loop that does not exist, and so the first
    // picture instead of the last.
    if (t >= 1.f) {
        index = mAnimation->getFrames().size() - 1;
    } else {
        // An eased t may dip below zero, which is held at the first picture. With 2 loops, t =
        // 0.75 gives 1.5: loop 1, halfway through.
        const float scaled = std::max(t, 0.f) * static_cast<float>(loops);
        const auto loop = static_cast<unsigned int>(scaled);
        if (loop != mLoop) {
            mLoop = loop;
            mShownIndex = -1; // a new loop shows its first picture again
        }
        index = frameIndexAt(scaled - static_cast<float>(loop));
    }
    if (static_cast<long>(index) == mShownIndex) return;
    mShownIndex = static_cast<long>(index);
    SpriteFrame* frame = mAnimation->getFrames()[index]->getSpriteFrame();
    if (!mSprite->isFrameDisplayed(frame)) mSprite->setDisplayFrame(frame);
}

void Animate::stop()
{
    if (mTarget && mSprite && mOriginalFrame) mSprite->setDisplayFrame(mOriginalFrame);
    safeRelease(mOriginalFrame);
    // The sprite is not retained here, so the pointer is dropped; an update after this returns
    // early.
    mSprite = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const
{
    // The copy gets its own Animation, so frames added to one do not appear in the other.
    return create(mAnimation->clone());
}

Animate* Animate::reverse() const
{
    // Each frame keeps its own length as the order turns: units 1, 1, 2 become 2, 1, 1.
    std::vector<AnimationFrame*> frames;
    const auto& forward = mAnimation->getFrames();
    for (auto it = forward.rbegin(); it != forward.rend(); ++it)
        frames.push_back((*it)->clone());
    Animation* backwards =
        Animation::createWithAnimationFrames(frames, mAnimation->getDelayPerUnit(), mAnimation->getLoops());
    // The factory does not take this flag, so it is carried over by hand.
    backwards->setRestoreOriginalFrame(mAnimation->getRestoreOriginalFrame());
    return create(backwards);
}

} // namespace engine
