#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

// Moves a progress timer's percentage from one value to another, whatever it showed before
// (a power-up's ring filling from 0 to 100 over the power-up's time).
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    float mFromPercentage = 0.f;
    float mToPercentage = 100.f;
    ProgressTimer* mTimer = nullptr;
};

} // namespace engine
