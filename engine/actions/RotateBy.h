#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Turns the target by an angle in degrees (positive is clockwise); no wrapping, so a full
// turn of 360 ends 360 degrees further.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

    float getDeltaAngle() const { return mDeltaAngle; }

protected:
    float mDeltaAngle = 0.f;
    float mStartAngle = 0.f;
};

} // namespace engine
