#pragma once

#include "Classes/level/Obstacle.h"

// A hay bale: many small wisps when it bursts. Stands at (x + half width, y + 10).
class Hay : public Obstacle {
public:
    static Hay* create(GameInterface* gameInterface, float x, float y);
    explicit Hay(GameInterface* gameInterface) : Obstacle(gameInterface) {}

    std::string getSpriteFrameName() const override { return "hay.png"; }
    std::string getSpritePartFrameName() const override { return "hay_part.png"; }
    // 13 to 15 fragments.
    int getNumberOfExplodeParts() const override;
    void playHitDestroySound() override;
};
