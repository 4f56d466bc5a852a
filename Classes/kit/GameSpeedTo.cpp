/*
 * An interval action that moves the game speed from its value at the start to a given target.
 * startWithTarget reads the current speed and stores the difference, and update then applies the
 * matching fraction. The scene is reached through the GameSpeedControl interface, so the action
 * does not depend on the concrete scene class.
 */
#include "Classes/kit/GameSpeedTo.h"

#include "Classes/contracts/GameSpeedControl.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {

GameSpeedControl* runScene(engine::Node* target)
{
    // The cast gives null when the node does not implement the interface; both callers check for
    // that.
    return dynamic_cast<GameSpeedControl*>(target);
}

} // namespace

GameSpeedTo* GameSpeedTo::create(float duration, float targetSpeed)
{
    return engine::createAutoreleasedWith<GameSpeedTo>(&GameSpeedTo::initWithDuration, duration, targetSpeed);
}

bool GameSpeedTo::initWithDuration(float duration, float targetSpeed)
{
    if (!ActionInterval::initWithDuration(duration)) return false;
    mTargetSpeed = targetSpeed;
    return true;
}

void GameSpeedTo::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    GameSpeedControl* scene = runScene(target);
    if (!scene) {
        engine::logWarning("GameSpeedTo: the target is not the run scene");
        mStartSpeed = mTargetSpeed;
        mSpeedDelta = 0.f;
        return;
    }
    mStartSpeed = scene->getGameSpeed();
    // From 300 to 500 the difference is 200, so halfway through the speed is 400.
    mSpeedDelta = mTargetSpeed - mStartSpeed;
}

void GameSpeedTo::update(float t)
{
    GameSpeedControl* scene = runScene(mTarget);
    if (!scene) return;
    // The end lands on the target itself, whatever the rounding of start + delta.
    scene->setGameSpeed(t >= 1.f ? mTargetSpeed : mStartSpeed + t * mSpeedDelta);
    scene->updateSpeed();
}

GameSpeedTo* GameSpeedTo::clone() const
{
    // The start speed is not copied because startWithTarget reads it afresh.
    return GameSpeedTo::create(mDuration, mTargetSpeed);
}
