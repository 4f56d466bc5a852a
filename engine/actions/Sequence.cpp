/*
 * Lays the actions on a timeline of end times and drives them by absolute position in seconds.
 * step and update both convert their input to such a time and pass it to advanceTo, which moves
 * mCurrent back or forward, finishes what has been passed and updates the action that holds the
 * time. mCurrentStarted records whether that action has been started and still needs a stop(). The
 * last action is treated apart, since no later one takes over from it.
 */
#include "engine/actions/Sequence.h"

#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return createAutoreleasedWith<Sequence>(&Sequence::initWithList, actions.begin(), actions.size());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleasedWith<Sequence>(&Sequence::initWithActions, actions);
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* action : mActions)
        action->release();
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    return initWithList(actions.data(), actions.size());
}

bool Sequence::initWithList(FiniteTimeAction* const* actions, std::size_t count)
{
    // Collected first, so a refused list returns before anything is retained.
    SmallVector<FiniteTimeAction*, 4> kept;
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) {
            if (i + 1 < count) logWarning("Sequence: a null action in the list is skipped");
            continue;
        }
        if (dynamic_cast<RepeatForever*>(action)) {
            logWarning("Sequence: an action that never ends cannot be part of a sequence");
            return false;
        }
        kept.push_back(action);
    }
    if (kept.empty()) {
        logWarning("Sequence: no actions");
        return false;
    }
    float end = 0.f;
    // Durations 1, 0 and 2 give ends 1, 1 and 3, so a zero-length action starts and ends at the
    // same time.
    for (FiniteTimeAction* action : kept) {
        action->retain();
        mActions.push_back(action);
        end += action->getDuration();
        mEnds.push_back(end);
    }
    ActionInterval::initWithDuration(end);
    mDuration = end; // exactly the last end time
    return true;
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    mCurrent = 0;
    mCurrentStarted = false;
    mLastInstantDone = false;
}

void Sequence::startCurrent()
{
    mActions[mCurrent]->startWithTarget(mTarget);
    mCurrentStarted = true;
}

void Sequence::step(float dt)
{
    // Measured in elapsed seconds rather than through a fraction, so that boundaries between
    // the actions are met exactly.
    mElapsed += dt;
    advanceTo(clampedElapsed());
}

void Sequence::update(float t)
{
    advanceTo(t * mDuration);
}

void Sequence::advanceTo(float time)
{
    if (!mTarget) return;
    // Played backwards (reversed or overshooting easings): back to the action holding `time`.
    while (mCurrent > 0 && !isTimeReached(time, startOf(mCurrent))) {
        // Stopped without update(1). The action stepped back into is started again below and reads
        // the target's state as it is then.
        if (mCurrentStarted) mActions[mCurrent]->stop();
        mCurrentStarted = false;
        mLastInstantDone = false;
        --mCurrent;
    }
    // Finish every action that ends by `time`; the last one is finished by stop().
    while (!isLast(mCurrent) && isTimeReached(time, mEnds[mCurrent])) {
        // A frame may jump over the whole action; it is still started, so that update(1) works
        // from the state the previous action left.
        if (!mCurrentStarted) startCurrent();
        FiniteTimeAction* action = mActions[mCurrent];
        action->update(1.f);
        action->stop();
        mCurrentStarted = false;
        ++mCurrent;
        if (!mTarget) return; // an action stopped this sequence from outside
    }

    FiniteTimeAction* action = mActions[mCurrent];
    const float start = startOf(mCurrent);
    const float duration = action->getDuration();
    if (isLast(mCurrent) && duration <= 0.f) {
        // The flag keeps later calls at the end from running the action again; stepping back
        // clears it. This branch also keeps a zero duration out of the divisions below.
        if (isTimeReached(time, start) && !mLastInstantDone) {
            mLastInstantDone = true;
            if (!mCurrentStarted) startCurrent();
            action->update(1.f);
            action->stop();
            mCurrentStarted = false;
        }
        return;
    }
    if (!mCurrentStarted) startCurrent();
    float fraction;
    // Several actions test for t == 1 to write their exact end value, so rounding in (time -
    // start) / duration must not decide here.
    if (isLast(mCurrent) && time >= mDuration) {
        fraction = 1.f + (time - mDuration) / duration; // exactly 1 at the end
    } else {
        // With ends 0.2, 0.5 and 1.0, time 0.6 finishes two actions and gives the third (0.6 -
        // 0.5) / 0.5 = 0.2.
        fraction = (time - start) / duration;
        if (mCurrent > 0) fraction = std::max(fraction, 0.f); // a start met within tolerance
    }
    action->update(fraction);
}

void Sequence::stop()
{
    if (mCurrentStarted) mActions[mCurrent]->stop();
    mCurrentStarted = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : mActions) {
        FiniteTimeAction* copy = action->clone();
        if (!copy) {
            logWarning("Sequence::clone: an action cannot be copied");
            return nullptr;
        }
        copies.push_back(copy);
    }
    return create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    // The test comes before the decrement, so with three actions the unsigned index runs 2, 1, 0.
    for (std::size_t i = mActions.size(); i-- > 0;) {
        FiniteTimeAction* action = mActions[i]->reverse();
        if (!action) return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

} // namespace engine
