#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs an inner action along an easing curve (see Easing.h): update(t) becomes
// inner->update(ease(t)). Curves that overshoot pass values outside [0, 1] to the inner
// action. The reverse of an "in" curve is the "out" curve of the reversed inner action.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return mInner; }
    virtual float ease(float t) const { return t; }

protected:
    // The inner action's reverse as an interval, or null.
    ActionInterval* reversedInner() const;
    ActionInterval* clonedInner() const;

    ActionInterval* mInner = nullptr; // retained
};

// An easing with a rate (the exponent of the power curves).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return mRate; }
    void setRate(float rate) { mRate = rate; }

protected:
    float mRate = 2.f;
};

} // namespace engine
