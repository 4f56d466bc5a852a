#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

constexpr int kActionTagInvalid = -1;

// Durations and frame times are floats, so frames that should add up to a duration (or to a
// boundary inside a sequence or repeat) can fall short of it by a few units in the last
// place. A time within a millionth of the boundary (relative, at least a microsecond)
// counts as having reached it.
bool isTimeReached(float time, float boundary);

// Something that changes a node over time. The ActionManager steps it each frame with the
// frame time until isDone(); then stop() is called and the action is dropped.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    // Called when the action finishes by itself; not when it is removed early.
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    // t in [0, 1]: the fraction of the action's time that has passed. Easings with overshoot
    // may pass values slightly outside that range.
    virtual void update(float t);
    // A new autoreleased action of the same kind and settings, not started; null for an
    // action that cannot be copied. Subclasses that add settings override it.
    virtual Action* clone() const { return nullptr; }

    Node* getTarget() const { return mTarget; }
    void setTarget(Node* target) { mTarget = target; }
    Node* getOriginalTarget() const { return mOriginalTarget; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

protected:
    Action() = default;

    Node* mOriginalTarget = nullptr;
    Node* mTarget = nullptr;
    int mTag = kActionTagInvalid;
};

// An action with a known duration (possibly zero).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }
    // A new autoreleased action that undoes this one, or null where no reverse exists.
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    FiniteTimeAction* clone() const override { return nullptr; }

protected:
    float mDuration = 0.f;
};

// Runs over mDuration seconds; update() receives elapsed / duration clamped to [0, 1].
// The first step already counts: an action of 1 s stepped with 0.25 s frames is done
// after the fourth step, which calls update(1) (see isTimeReached).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return mElapsed; }
    ActionInterval* clone() const override { return nullptr; }

protected:
    // The elapsed time within [0, duration], exactly the duration once it is reached.
    float clampedElapsed() const;

    float mElapsed = 0.f;
};

// Happens at once: update(1) on the first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;
    ActionInstant* clone() const override { return nullptr; }
};

} // namespace engine
