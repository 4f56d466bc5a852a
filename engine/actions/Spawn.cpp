/*
 * Runs a group of actions side by side and lasts as long as the longest of them. step and update
 * both turn their input into seconds for advanceTo, which converts that time into a separate
 * fraction for each action. mStarted limits updates and stops to the time between startWithTarget
 * and stop. mFinished records which actions have reached their end, so that a shorter one is not
 * updated again while it waits for the rest.
 */
#include "engine/actions/Spawn.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return createAutoreleasedWith<Spawn>(&Spawn::initWithList, actions.begin(), actions.size());
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleasedWith<Spawn>(&Spawn::initWithActions, actions);
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* action : mActions)
        action->release();
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    return initWithList(actions.data(), actions.size());
}

bool Spawn::initWithList(FiniteTimeAction* const* actions, std::size_t count)
{
    SmallVector<FiniteTimeAction*, 4> kept;
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) continue;
        if (dynamic_cast<RepeatForever*>(action)) {
            logWarning("Spawn: an action that never ends cannot be part of a spawn");
            return false;
        }
        kept.push_back(action);
    }
    if (kept.empty()) {
        logWarning("Spawn: no actions");
        return false;
    }
    float duration = 0.f;
    for (FiniteTimeAction* action : kept) {
        action->retain();
        mActions.push_back(action);
        duration = std::max(duration, action->getDuration());
    }
    mFinished.assign(mActions.size(), false);
    return ActionInterval::initWithDuration(duration);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // All of them start before the first update, so none reads a start state that another's update
    // has already changed.
    for (FiniteTimeAction* action : mActions)
        action->startWithTarget(target);
    mFinished.assign(mActions.size(), false);
    mStarted = true;
}

void Spawn::step(float dt)
{
    mElapsed += dt;
    advanceTo(clampedElapsed());
}

void Spawn::update(float t)
{
    advanceTo(t * mDuration);
}

void Spawn::advanceTo(float time)
{
    if (!mStarted) return;
    for (std::size_t i = 0; i < mActions.size(); ++i) {
        FiniteTimeAction* action = mActions[i];
        const float duration = action->getDuration();
        if (duration <= 0.f) {
            // Zero-length actions run at the first step, whatever the time, and stay finished
            // until the next start; they never reach the division below.
            if (!mFinished[i]) {
                mFinished[i] = true;
                action->update(1.f);
            }
            continue;
        }
        float fraction = time / duration;
        if (duration < mDuration && isTimeReached(time, duration)) {
            // A shorter action holds its end state for the rest of the spawn.
            if (mFinished[i]) continue;
            // At time 1.2 an action of length 1 gets 1, not 1.2. The longest action is not capped,
            // so an overshoot past the spawn's end reaches it.
            fraction = 1.f;
        }
        // Recomputed rather than only set: when time runs back below the action's end, the flag
        // clears and the action can finish again.
        mFinished[i] = fraction >= 1.f;
        action->update(fraction);
    }
}

void Spawn::stop()
{
    if (mStarted) {
        // Cleared first, so a nested stop() does not stop the actions twice.
        mStarted = false;
        for (FiniteTimeAction* action : mActions)
            action->stop();
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : mActions) {
        FiniteTimeAction* copy = action->clone();
        if (!copy) {
            logWarning("Spawn::clone: an action cannot be copied");
            return nullptr;
        }
        copies.push_back(copy);
    }
    return create(copies);
}

Spawn* Spawn::reverse() const
{
    // Reversed, the shorter actions must end together with the spawn: they are delayed.
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : mActions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        const float wait = mDuration - action->getDuration();
        // With lengths 1 and 3, the reversed short action waits 2 seconds and then runs for 1,
        // ending at 3.
        if (wait > 0.f) back = Sequence::create(DelayTime::create(wait), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace engine
