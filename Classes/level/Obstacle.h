#pragma once

#include "Classes/actors/PhysicsObject.h"

#include <string>

class ObstacleDestroyed;
class ParticleObstacleExplode;

namespace engine {
class Sprite;
}

// A block the run is built from: it stands on the ground or on another block, the cow can run
// on top of it, and it breaks when something strong enough hits it. The node and the picture
// are separate: the creator adds the node to one of the run's layers, the picture goes into
// the layer the kind chooses (normally the run's item batch), and setPosition gives both the
// same point.
//
// Breaking and falling leave a short-lived debris sensor just above the block; a block that
// touches debris starts to fall, so a stack collapses from the bottom up. Contacts with the
// farmer, the bull and debris arrive while the world steps, so the handlers only set flags
// and schedule the work for the next frame.
class Obstacle : public PhysicsObject {
public:
    // Blocks that fall land (and burst) when their centre drops below this height.
    static constexpr float kLandingY = 117.f;
    static constexpr float kFallAcceleration = 300.f;
    // A block whose right edge is further left than this in the game layer is removed.
    static constexpr float kOffScreenLeft = -30.f;
    static constexpr float kOffScreenCheckInterval = 0.5f;
    static constexpr float kFadeOutTime = 0.15f;

    explicit Obstacle(GameInterface* gameInterface);
    ~Obstacle() override;

    // The off-screen check, every 0.5 s.
    void update(float dt) override;
    // Moves the node and its picture to the same point.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    // Starts the fall when debris touches it.
    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    int getPhysicsObjectType() const override { return ePhysicsObjectObstacle; }
    // Where the cow stands on it: 20 px below the picture's top.
    float getGroundPosY() const override;
    void destroy(bool removeNode) override;
    // Breaks it on the next frame (sound, fragments, fade); nothing once destroyed.
    void hitDestory() override;
    bool isDestroyed() const override { return mDestroyed; }
    bool isFalling() const override { return mFalling; }
    b2Body* getBody() const override { return mBody; }

    virtual bool init();
    virtual std::string getSpriteFrameName() const = 0;
    virtual std::string getSpritePartFrameName() const = 0;
    virtual void updateParticleParams(ParticleObstacleExplode* particle);
    // How many fragments it bursts into; -1 is the particle system's default.
    virtual int getNumberOfExplodeParts() const { return -1; }
    virtual void updateFallingSpritesY(float y);
    // The scheduled steps of breaking and falling (each runs on the frame after its cause).
    virtual void hitDestoryAction(float dt);
    virtual void hitFallAction(float dt);
    virtual void hitFallAnimateAction(float dt);
    virtual void addExplosionParticle();
    virtual void playHitDestroySound() {}

    // The end of the fade-out: the block and its debris leave the run.
    void removeSprite();

    engine::Sprite* getSprite() const { return mSprite; }
    ObstacleDestroyed* getDebris() const { return mDebris; }
    float getFallSpeed() const { return mFallSpeed; }
    float getWidth() const { return mWidth; }
    float getHeight() const { return mHeight; }
    float getHalfWidth() const { return mHalfWidth; }
    float getHalfHeight() const { return mHalfHeight; }

    // The run's usual construction: the object, init, placed at (x + half width, y + rise),
    // the off-screen check scheduled. Null (and a log line) when init fails.
    template <class T> static T* createPlaced(GameInterface* gameInterface, float x, float y, float rise)
    {
        T* obstacle = new T(gameInterface);
        if (!obstacle->init()) {
            delete obstacle;
            return nullptr;
        }
        obstacle->autorelease();
        obstacle->setPosition(engine::Vec2(x + obstacle->getHalfWidth(), y + rise));
        static_cast<Obstacle*>(obstacle)->scheduleOffScreenCheck();
        return obstacle;
    }

protected:
    // The picture from getSpriteFrameName(), at (0, 0), added to `layer` (if any); its size
    // becomes the block's size. False when the frame is missing.
    bool initSprite(engine::Node* layer);
    // The block's sensor: a box of width x height px centred on the picture.
    void initBody(float width, float height);
    void scheduleOffScreenCheck();
    // Where the fall ends.
    virtual float getLandingY() const { return kLandingY; }
    // The picture's position in the game layer.
    engine::Vec2 getSpritePositionInGameLayer() const;
    // The debris sensor above the block, made once, in the block node's parent.
    void createDebris();
    // The fragments of the block at `position` (items layer space) in the particle layer.
    void addExplosionParticleAt(const engine::Vec2& position);
    // Fades the picture out, then removeSprite.
    void fadeOutAndRemove();
    void setSize(float width, float height);

    b2Body* mBody = nullptr;
    ObstacleDestroyed* mDebris = nullptr;
    bool mFalling = false;
    engine::Sprite* mSprite = nullptr; // retained
    float mFallSpeed = 0.f;
    float mWidth = 0.f;
    float mHeight = 0.f;
    float mHalfWidth = 0.f;
    float mHalfHeight = 0.f;
    bool mDestroyed = false;
};
