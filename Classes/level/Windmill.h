#pragma once

#include "Classes/actors/PhysicsObject.h"

namespace engine {
class Sprite;
}

// A windmill whose four blades turn without stop, one turn every 3 s. The tower cannot be
// touched; each pair of opposite blades carries one sensor box (blade width by two blade
// lengths, centred on the hub) that follows the blades as they turn. The tower, its shadow and
// the blades are drawn in the run's items-first layer, behind the farmer; the node itself sits
// in the items layer and places them.
class Windmill : public PhysicsObject {
public:
    static constexpr float kTurnTime = 3.f;
    static constexpr float kOffScreenLeft = -530.f;
    static constexpr int kWingCount = 4;
    static constexpr int kWingBodyCount = 2;

    // Placed with its tower centre at (x + half width + 500, y + 262).
    static Windmill* create(GameInterface* gameInterface, float x, float y);

    explicit Windmill(GameInterface* gameInterface) : PhysicsObject(gameInterface) {}
    ~Windmill() override;
    virtual bool init();

    // The off-screen check, every 0.5 s.
    void update(float dt) override;
    // The tower at `position`, its shadow on the ground below, the node at `position`.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    // Each blade box goes to the hub, turned with its pair of blades.
    void updateBodyPosition(b2Body* body) override;
    int getPhysicsObjectType() const override { return ePhysicsObjectWindmill; }
    float getGroundPosY() const override { return getPositionY() + mHalfHeight - 20.f; }
    void destroy(bool removeNode) override;
    // Only stops the off-screen check: nothing in the run breaks windmills.
    void hitDestory() override;
    bool isDestroyed() const override { return mDestroyed; }
    b2Body* getBody() const override { return mBody; }

    b2Body* getWingBody(int pair) const { return mWingBodies[pair]; }
    engine::Sprite* getTowerSprite() const { return mBodySprite; }
    engine::Sprite* getShadow() const { return mShadow; }
    engine::Sprite* getWing(int index) const { return mWings[index]; }
    engine::Node* getRotor() const { return mRotor; }
    float getWidth() const { return mWidth; }
    float getHeight() const { return mHeight; }

private:
    void initWingBodies();

    b2Body* mBody = nullptr;
    b2Body* mWingBodies[kWingBodyCount] = {nullptr, nullptr};
    engine::Sprite* mBodySprite = nullptr; // retained
    engine::Sprite* mShadow = nullptr;     // retained
    engine::Sprite* mWings[kWingCount] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* mRotor = nullptr;
    float mWidth = 0.f;
    float mHeight = 0.f;
    float mHalfWidth = 0.f;
    float mHalfHeight = 0.f;
    bool mDestroyed = false;
};
