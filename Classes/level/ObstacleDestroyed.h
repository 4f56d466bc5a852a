#pragma once

#include "Classes/actors/PhysicsObject.h"

// The debris of a block that broke or began to fall: a thin, tall sensor just above it that
// meets only items (category 1, mask 0x000A). Blocks that it touches start to fall; pick-ups
// ignore it. It reacts to nothing itself and lives until the block that made it has faded.
class ObstacleDestroyed : public PhysicsObject {
public:
    static constexpr float kWidth = 10.f;
    static constexpr float kHeight = 150.f;

    // A debris sensor centred at (x, y) of the layer its creator adds it to.
    static ObstacleDestroyed* create(GameInterface* gameInterface, float x, float y);

    explicit ObstacleDestroyed(GameInterface* gameInterface) : PhysicsObject(gameInterface) {}
    ~ObstacleDestroyed() override;
    bool init(float x, float y);

    int getPhysicsObjectType() const override { return ePhysicsObjectObstacleDestroyed; }
    void destroy(bool removeNode) override;
    b2Body* getBody() const override { return mBody; }

private:
    b2Body* mBody = nullptr;
};
