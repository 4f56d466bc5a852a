#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Multiplies the target's scale by the given factors over the duration.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    // Divides by the factors again; null when a factor is zero.
    ScaleBy* reverse() const override;

protected:
    float mFactorX = 1.f;
    float mFactorY = 1.f;
    float mStartScaleX = 1.f;
    float mStartScaleY = 1.f;
};

} // namespace engine
