#pragma once

#include "Classes/level/Obstacle.h"

// A surprise box. It stands and falls like a block, but the cow opens it instead of running
// into it: the first touch of any of the cow's bodies tells the run (which shows the prize)
// and bursts the box into confetti and straw.
class Gift : public Obstacle {
public:
    // Stands at (x + half width, y + 10).
    static Gift* create(GameInterface* gameInterface, float x, float y);
    explicit Gift(GameInterface* gameInterface) : Obstacle(gameInterface) {}

    // Counted by the run like the blocks; a low sensor (0.7 of the width by 0.4 of the height).
    bool init() override;
    int getPhysicsObjectType() const override { return ePhysicsObjectGift; }
    std::string getSpriteFrameName() const override { return "surprise.png"; }
    std::string getSpritePartFrameName() const override { return "hay_part.png"; }
    int getNumberOfExplodeParts() const override { return 10; }
    // The cow opens it once; debris makes it fall as any block.
    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    // Straw fragments and a burst of confetti.
    void addExplosionParticle() override;
    void playHitDestroySound() override;
};
