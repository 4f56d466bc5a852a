#pragma once

#include "Classes/level/Obstacle.h"

// The trampoline. Its picture is tall (springs and legs) but only the board counts: the block
// is the picture's height / 2.5 high, its sensor sits 60 px below the node, and the board
// gives when the cow lands on it. It is not counted by the run.
class Jumper : public Obstacle {
public:
    static constexpr float kBodyDrop = 60.f;
    static constexpr float kParticleDrop = 40.f;
    static constexpr int kBounceActionTag = 601;

    // Stands at (x + half width, y + 60).
    static Jumper* create(GameInterface* gameInterface, float x, float y);
    explicit Jumper(GameInterface* gameInterface) : Obstacle(gameInterface) {}

    bool init() override;
    int getPhysicsObjectType() const override { return ePhysicsObjectJumper; }
    std::string getSpriteFrameName() const override { return "trampoline_01.png"; }
    std::string getSpritePartFrameName() const override { return "jumper_part.png"; }
    int getNumberOfExplodeParts() const override { return 3; }
    float getGroundPosY() const override { return getPositionY() + mHalfHeight - 80.f; }
    void updateBodyPosition(b2Body* body) override;
    // The board gives under the cow: the three trampoline frames, once.
    void touchedPlayerGround() override;
    void addExplosionParticle() override;
    void playHitDestroySound() override;

protected:
    float getLandingY() const override { return 157.f; }
};
