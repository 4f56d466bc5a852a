#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Plays an action backwards in time: update(t) of this is update(1 - t) of the inner one.
// Meant for actions that set absolute states from their start values (moves, scales, fades);
// a sequence played backwards restarts the actions it steps back into.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    ~ReverseTime() override;

    bool initWithAction(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ReverseTime* clone() const override;
    // The original action again.
    FiniteTimeAction* reverse() const override;

private:
    FiniteTimeAction* mInner = nullptr; // retained
};

} // namespace engine
