#pragma once

#include "Classes/actors/CoinSpins.h"
#include "Classes/actors/PhysicsObject.h"

namespace engine {
class Sprite;
}

// A spinning coin. Its picture lives in the run's item batch (not under the coin node) and
// follows the node; its round sensor meets only the cow. The first touch of any of the cow's
// bodies takes it: it is counted, flies to the HUD's coin counter and fades, and then the coin
// is gone. While the magnet runs, coins near the screen are pulled towards the cow. The run
// counts live coins from creation to destruction.
class Coin : public PhysicsObject {
public:
    static constexpr float kOffScreenLeft = -30.f;
    // Coins whose left part is nearer than this (game-layer x) start to feel the magnet.
    static constexpr float kMagnetReach = 930.f;
    // A coin this far or further right of the cow stops being pulled.
    static constexpr float kMagnetRelease = 800.f;
    static constexpr float kMagnetPullX = 75000.f;
    static constexpr float kMagnetPullY = 60000.f;
    // Within this height of the cow a pulled coin does not move vertically.
    static constexpr float kMagnetDeadBand = 35.f;
    static constexpr float kFlyTime = 0.45f;
    static constexpr float kSpinFrameTime = CoinSpins::kFrameTime;
    static constexpr int kSpinFrames = CoinSpins::kFrames;

    // A coin whose left edge is at x (its centre at x + half a width) and centre at y; its
    // spin starts `spinOffset` frames on, so neighbours spin out of step.
    static Coin* create(GameInterface* gameInterface, float x, float y, int spinOffset);

    explicit Coin(GameInterface* gameInterface) : PhysicsObject(gameInterface) {}
    ~Coin() override;
    bool init(int spinOffset);

    // Every 0.5 s: removal off the left edge, the start of the magnet pull.
    void update(float dt) override;
    // Moves the node and, until the coin is taken, its picture.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    int getPhysicsObjectType() const override { return ePhysicsObjectCoin; }
    void destroy(bool removeNode) override;
    b2Body* getBody() const override { return mBody; }

    virtual void destroyBody();
    virtual void endCoinAnimation();
    // The magnet's pull, every frame while it lasts.
    void animatedMagentUpdate(float dt);

    bool isCollected() const { return mCollected; }
    bool isMagnetPulling() const { return mMagnetPulling; }
    engine::Sprite* getSprite() const { return mSprite; }
    float getWidth() const { return mWidth; }
    float getHeight() const { return mHeight; }

private:
    // The picture's position in the run's game layer.
    engine::Vec2 spritePositionInGameLayer() const;
    void flyToCounter();

    bool mCollected = false;
    b2Body* mBody = nullptr;
    engine::Sprite* mSprite = nullptr; // retained
    float mX = 0.f;
    float mY = 0.f;
    float mWidth = 0.f;
    float mHeight = 0.f;
    float mHalfWidth = 0.f;
    float mHalfHeight = 0.f;
    bool mMagnetPulling = false;
};
