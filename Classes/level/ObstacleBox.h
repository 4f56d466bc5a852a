#pragma once

#include "Classes/level/Obstacle.h"

// A cardboard box. Stands at (x + half width, y + 10).
class Box : public Obstacle {
public:
    static Box* create(GameInterface* gameInterface, float x, float y);
    explicit Box(GameInterface* gameInterface) : Obstacle(gameInterface) {}

    std::string getSpriteFrameName() const override { return "box.png"; }
    std::string getSpritePartFrameName() const override { return "box_part.png"; }
    // 6 to 9 fragments.
    int getNumberOfExplodeParts() const override;
    void playHitDestroySound() override;
};
