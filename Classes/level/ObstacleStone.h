#pragma once

#include "Classes/level/Obstacle.h"

// A stone block: few but large fragments when it bursts. Stands at (x + half width, y + 10).
class Stone : public Obstacle {
public:
    static Stone* create(GameInterface* gameInterface, float x, float y);
    explicit Stone(GameInterface* gameInterface) : Obstacle(gameInterface) {}

    std::string getSpriteFrameName() const override { return "stone.png"; }
    std::string getSpritePartFrameName() const override { return "stone_part.png"; }
    // 3 or 4 fragments.
    int getNumberOfExplodeParts() const override;
    // One fragment size drawn per burst, 170 to 260, for the start and the end alike.
    void updateParticleParams(ParticleObstacleExplode* particle) override;
    void playHitDestroySound() override;
};
