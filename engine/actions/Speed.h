#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs an action faster (speed > 1) or slower; the speed may change while it runs.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    bool initWithAction(ActionInterval* action, float speed);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    Speed* clone() const override;
    Speed* reverse() const;

    float getSpeed() const { return mSpeed; }
    void setSpeed(float speed) { mSpeed = speed; }
    ActionInterval* getInnerAction() const { return mInner; }

private:
    ActionInterval* mInner = nullptr; // retained
    float mSpeed = 1.f;
};

} // namespace engine
