#pragma once

#include "Classes/level/Obstacle.h"

// A plank of a lifter's platform: thin, silent when it breaks, and the cow stands only 10 px
// below its top. Stands at (x + half width, y + 10).
class WoodenFloor : public Obstacle {
public:
    static WoodenFloor* create(GameInterface* gameInterface, float x, float y);
    explicit WoodenFloor(GameInterface* gameInterface) : Obstacle(gameInterface) {}

    std::string getSpriteFrameName() const override { return "wood_floor.png"; }
    std::string getSpritePartFrameName() const override { return "wood_part.png"; }
    int getNumberOfExplodeParts() const override { return 2; }
    float getGroundPosY() const override { return getPositionY() + mHalfHeight - 10.f; }
};
