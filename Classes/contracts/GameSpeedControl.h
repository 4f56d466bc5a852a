#pragma once

// The run's speed as the speed-changing action drives it (GameSpeedTo): read it, write it, and
// hand the written speed on to the strips and the runners.
class GameSpeedControl {
public:
    virtual float getGameSpeed() const = 0;
    virtual void setGameSpeed(float speed) = 0;
    virtual void updateSpeed() = 0;

protected:
    ~GameSpeedControl() = default;
};
