#pragma once

#include "Classes/actors/PhysicsObject.h"
#include "Classes/actors/PlayerInterface.h"

// The cow as the run drives and reads it: input, the sensor bodies whose contacts the run
// dispatches first, and the vertical state behind GameInterface::isPlayerFalling. The cow
// (Player) derives from it, and so from PhysicsObject first and PlayerInterface second.
class RunCow : public PhysicsObject, public PlayerInterface {
public:
    explicit RunCow(GameInterface* gameInterface) : PhysicsObject(gameInterface) {}

    virtual void jump() = 0;
    virtual void jumpReleased() = 0;
    virtual void slide() = 0;
    virtual void endSlide() = 0;

    // The 50 x 35 head sensor, the 60 x 50 torso sensor and the 70 x 35 feet sensor: a
    // queued contact on the head goes first, then torso, then feet, then anything else.
    virtual b2Body* getHeadBody() const = 0;
    virtual b2Body* getTorsoBody() const = 0;
    virtual b2Body* getFeetBody() const = 0;

    // A body of the world is going away, whatever takes it: the cow forgets it (and falls when
    // it stood on nothing else).
    virtual void bodyRemoved(b2Body*) {}

    // Jumps made since the last landing (0, 1 or 2).
    virtual int getJumpCount() const = 0;
    // In the air without having jumped (walked off an edge, dropped from the sky).
    virtual bool isFreeFalling() const = 0;
    // Vertical speed in px per second, up positive.
    virtual float getVelocityY() const = 0;
};
