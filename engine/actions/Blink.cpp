/*
 * Derives a node's visibility from the progress of the action, without counting blinks. The
 * visibility found at the start is remembered and put back by stop().
 */
#include "engine/actions/Blink.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, unsigned int blinks)
{
    return createAutoreleasedWith<Blink>(&Blink::initWithDuration, duration, blinks);
}

bool Blink::initWithDuration(float duration, unsigned int blinks)
{
    // With no blinks the phase would stay 0 and the target hidden throughout.
    if (blinks == 0) return false;
    ActionInterval::initWithDuration(duration);
    mBlinks = blinks;
    return true;
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mOriginalVisible = target->isVisible();
}

void Blink::update(float t)
{
    if (!mTarget) return;
    // The fraction is the place within the current blink. With 3 blinks, t = 0.4 gives 1.2, phase
    // 0.2, hidden; t = 0.25 gives 0.75, visible. At t = 1 the phase is 0, hidden until stop().
    const float phase = std::fmod(t * static_cast<float>(mBlinks), 1.f);
    mTarget->setVisible(phase >= 0.5f);
}

void Blink::stop()
{
    if (mTarget) mTarget->setVisible(mOriginalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const
{
    return Blink::create(mDuration, mBlinks);
}

Blink* Blink::reverse() const
{
    return Blink::create(mDuration, mBlinks);
}

} // namespace engine
