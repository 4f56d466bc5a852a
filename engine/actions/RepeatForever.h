#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs an action again and again until it is stopped. Time past the end of one repetition
// goes to the next, so the phase does not drift with the frame rate; each repetition ends
// with update(1) and stop() before the action starts again. An action of zero length runs
// once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return mInner; }

private:
    void restartInner();

    ActionInterval* mInner = nullptr; // retained
    double mPhase = 0.0;              // seconds into the running repetition (double: no drift over hours)
};

} // namespace engine
