#pragma once

#include "Classes/level/Obstacle.h"

// A wooden crate. Stands at (x + half width, y + 10).
class Wood : public Obstacle {
public:
    static Wood* create(GameInterface* gameInterface, float x, float y);
    explicit Wood(GameInterface* gameInterface) : Obstacle(gameInterface) {}

    std::string getSpriteFrameName() const override { return "wood.png"; }
    std::string getSpritePartFrameName() const override { return "wood_part.png"; }
    // 7 to 9 fragments.
    int getNumberOfExplodeParts() const override;
    void playHitDestroySound() override;
};
