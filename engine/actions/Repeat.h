#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs an action a number of times in a row. Every repetition ends with the inner action's
// update(1) and stop() before the next one starts it again, also when one frame spans a
// boundary (the rest of the frame goes to the next repetition). The action is restarted
// from the target's state at that moment, so relative actions accumulate.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return mInner; }
    unsigned int getTimes() const { return mTimes; }

private:
    void advanceTo(float time);
    void finishRepetition();

    FiniteTimeAction* mInner = nullptr; // retained
    unsigned int mTimes = 0;
    unsigned int mCompleted = 0; // repetitions finished before the running one
    bool mInnerStarted = false;
};

} // namespace engine
