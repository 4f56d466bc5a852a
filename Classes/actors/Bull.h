#pragma once

#include "Classes/actors/PhysicsObject.h"
#include "Classes/actors/PlayerInterface.h"

namespace engine {
class Action;
class Animation;
class Sprite;
} // namespace engine

// The ride of the bull power-up. The cow brings it in, sits on its back and sends it off
// again; the bull itself only moves its legs with the run's speed, keeps its shadow and body
// where it is and breaks every obstacle, cage and trampoline it runs into.
class Bull : public PhysicsObject, public PlayerInterface {
public:
    static constexpr float kScale = 1.2f;
    static constexpr float kShadowY = 80.f;

    // A bull at (x, y + its half height), already running.
    static Bull* create(GameInterface* gameInterface, float speed, float x, float y);

    Bull(GameInterface* gameInterface, float speed);
    ~Bull() override;
    bool init();

    // ---- runner: the run's shelter and rescue operations pass the bull over
    int getAnimalType() override { return eAnimalBull; }
    virtual void reset();
    void updateSpeed(float speed) override;
    void clearGameInterface() override;
    void escapeToShelter(Shelter*) override {}
    void clearCurrentShelter(Shelter*) override {}
    bool isInCage() override { return true; }
    void idleAnimation() override {}
    void runningAnimation() override {}

    // ---- engine node: the shadow stays on the ground under the bull
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    // ---- physics object
    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    void updateBodyPosition(b2Body* body) override;
    int getPhysicsObjectType() const override { return ePhysicsObjectNone; }
    void destroy(bool removeNode) override;
    b2Body* getBody() const override { return mBody; }

    engine::Sprite* getSprite() const { return mSprite; }
    engine::Sprite* getShadow() const { return mShadow; }
    float getHalfHeight() const { return mHalfHeight; }
    float getSpeed() const { return mSpeed; }
    engine::Animation* getRunAnimation() const { return mRunAnimation; }

private:
    b2Body* mBody = nullptr;
    engine::Sprite* mSprite = nullptr;
    engine::Sprite* mShadow = nullptr;
    float mSpeed;
    float mX = 0.f;
    float mY = 0.f;
    float mHalfHeight = 0.f;
    engine::Animation* mRunAnimation = nullptr; // retained
    engine::Action* mRunAction = nullptr;       // retained
};
