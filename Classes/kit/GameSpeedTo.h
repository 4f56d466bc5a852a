#pragma once

#include "engine/actions/Action.h"

// Eases the run's game speed to a target, linearly over the duration, handing every new
// speed to the strips and the runners (GameScene::updateSpeed). Its target must be the run
// scene (GameScene); on any other node it does nothing.
class GameSpeedTo : public engine::ActionInterval {
public:
    static GameSpeedTo* create(float duration, float targetSpeed);
    bool initWithDuration(float duration, float targetSpeed);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    GameSpeedTo* clone() const override;

    float getTargetSpeed() const { return mTargetSpeed; }

private:
    float mStartSpeed = 0.f;
    float mTargetSpeed = 0.f;
    float mSpeedDelta = 0.f;
};
