#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

// Moves a progress timer's percentage from its current value to the given one; other
// targets are left alone.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    float mEndPercentage = 100.f;
    float mStartPercentage = 0.f;
    ProgressTimer* mTimer = nullptr;
};

} // namespace engine
