#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Turns the target to an angle in degrees the short way round (at most 180 degrees; exactly
// 180 turns clockwise). At the end the rotation reads exactly the requested angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    float mEndAngle = 0.f;
    float mStartAngle = 0.f;
    float mDeltaAngle = 0.f;
};

} // namespace engine
