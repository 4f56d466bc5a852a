/*
 * Turns elapsed time into a repetition number and a fraction within that repetition. Both step,
 * which counts seconds, and update, which takes a fraction of the whole length, end in advanceTo.
 * It moves mCompleted forwards or backwards, starts the inner action when needed and updates it.
 * When the inner action has a length, the last repetition is closed by stop() and not by
 * finishRepetition.
 */
#include "engine/actions/Repeat.h"

#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    return createAutoreleasedWith<Repeat>(&Repeat::initWithAction, action, times);
}

Repeat::~Repeat()
{
    safeRelease(mInner);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times)
{
    if (!action) {
        logWarning("Repeat: no action");
        return false;
    }
    if (dynamic_cast<RepeatForever*>(action)) {
        logWarning("Repeat: an action that never ends cannot be repeated a number of times");
        return false;
    }
    assignRetained(mInner, action);
    mTimes = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mCompleted = 0;
    mInnerStarted = false;
}

void Repeat::step(float dt)
{
    mElapsed += dt;
    advanceTo(clampedElapsed());
}

void Repeat::update(float t)
{
    advanceTo(t * mDuration);
}

void Repeat::finishRepetition()
{
    // One frame can span a whole repetition, so the inner action may not have been started yet.
    if (!mInnerStarted) mInner->startWithTarget(mTarget);
    mInner->update(1.f);
    mInner->stop();
    mInnerStarted = false;
    ++mCompleted;
}

void Repeat::advanceTo(float time)
{
    if (!mTarget || mTimes == 0 || mCompleted >= mTimes) return;
    const float length = mInner->getDuration();
    if (length <= 0.f) {
        // Instant (or zero-length) actions: every repetition happens on the first step.
        while (mCompleted < mTimes)
            finishRepetition();
        return;
    }
    // Played backwards: back into the repetition holding `time`.
    while (mCompleted > 0 && !isTimeReached(time, length * static_cast<float>(mCompleted))) {
        // The repetition being left is stopped without update(1); the earlier one is started
        // afresh further down.
        if (mInnerStarted) mInner->stop();
        mInnerStarted = false;
        --mCompleted;
    }
    // With length 0.5, 3 times and time 1.2, two repetitions finish here and the third gets (1.2 -
    // 1.0) / 0.5 = 0.4.
    while (mCompleted + 1 < mTimes && isTimeReached(time, length * static_cast<float>(mCompleted + 1)))
        finishRepetition();

    if (!mInnerStarted) {
        mInner->startWithTarget(mTarget);
        mInnerStarted = true;
    }
    const bool last = mCompleted + 1 == mTimes;
    float fraction;
    // Past the end, as with overshooting easings, the fraction goes above 1: time 1.6 of 1.5 with
    // length 0.5 gives 1.2.
    if (last && time >= mDuration) {
        fraction = 1.f + (time - mDuration) / length; // exactly 1 at the end
    } else {
        fraction = (time - length * static_cast<float>(mCompleted)) / length;
        if (mCompleted > 0) fraction = std::max(fraction, 0.f); // a start met within tolerance
    }
    mInner->update(fraction);
}

void Repeat::stop()
{
    if (mInnerStarted) {
        mInner->stop();
        mInnerStarted = false;
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const
{
    FiniteTimeAction* copy = mInner->clone();
    if (!copy) {
        logWarning("Repeat::clone: the action cannot be copied");
        return nullptr;
    }
    return create(copy, mTimes);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = mInner->reverse();
    return back ? create(back, mTimes) : nullptr;
}

} // namespace engine
