#pragma once

class Shelter;

// What PlayerInterface::getAnimalType() reports.
enum AnimalType {
    eAnimalNone = 0,
    eAnimalCow = 1,
    eAnimalBull = 2,
    eAnimalCalf = 3,
    eAnimalChicken = 4,
    eAnimalDuck = 5,
    eAnimalSquirrel = 6,
    eAnimalPig = 7,
    eAnimalSheep = 8,
};

// Everything that runs along with the cow - the cow itself, the freed animals and the bull -
// as the run keeps it in one list (GameInterface::registerPlayer). Implementers derive from
// PhysicsObject first and from this interface second. The run never deletes through it.
class PlayerInterface {
public:
    // The run speed in px per second; the looping run animation follows it.
    virtual void updateSpeed(float speed) = 0;
    // The run is going away: forget it, so that nothing calls into it any more.
    virtual void clearGameInterface() = 0;
    virtual void escapeToShelter(Shelter* shelter) = 0;
    virtual void clearCurrentShelter(Shelter* shelter) = 0;
    // True while caged; the cow and the bull always answer true, so the operations meant for
    // freed animals pass them over.
    virtual bool isInCage() = 0;
    virtual void idleAnimation() = 0;
    virtual void runningAnimation() = 0;
    virtual int getAnimalType() = 0;

protected:
    ~PlayerInterface() = default;
};
