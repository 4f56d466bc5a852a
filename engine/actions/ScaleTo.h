#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Scales the target to the given x and y scales; it ends exactly there.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float mEndScaleX = 1.f;
    float mEndScaleY = 1.f;
    float mStartScaleX = 1.f;
    float mStartScaleY = 1.f;
};

} // namespace engine
