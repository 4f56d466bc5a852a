#pragma once

#include "Classes/level/Obstacle.h"

class Animal;

// A cage with one animal in it. The animal stands behind the cage (in the run's items-bottom
// layer) and falls with it; breaking the cage lets the animal out, while a cage that falls to
// the ground or scrolls away takes its animal with it. The run does not count cages.
class Cage : public Obstacle {
public:
    // Stands at (x + half width, y + 20) with `animal` (may be null) put in at the same point.
    static Cage* create(GameInterface* gameInterface, float x, float y, Animal* animal);
    explicit Cage(GameInterface* gameInterface) : Obstacle(gameInterface) {}
    ~Cage() override;

    int getPhysicsObjectType() const override { return ePhysicsObjectCage; }
    std::string getSpriteFrameName() const override { return "cage1.png"; }
    std::string getSpritePartFrameName() const override { return "cage_part.png"; }
    int getNumberOfExplodeParts() const override { return 6; }
    // Bars and bolts the size of the cage's own, not the default hand-sized fragments.
    void updateParticleParams(ParticleObstacleExplode* particle) override;
    void destroy(bool removeNode) override;
    // The break, then the animal's break-out.
    void hitDestoryAction(float dt) override;
    void updateFallingSpritesY(float y) override;

    // The animal still inside; null once it is out.
    Animal* getAnimal() const { return mAnimal; }

private:
    void putAnimalIn(Animal* animal);

    Animal* mAnimal = nullptr; // retained
};
