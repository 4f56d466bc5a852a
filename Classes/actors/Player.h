#pragma once

#include "Classes/actors/RunCow.h"
#include "Classes/contracts/DeathReason.h"

#include <vector>

class Bull;
class GameInterface;
class ParticleMilk;
class Shelter;

namespace engine {
class Animate;
class Animation;
class FiniteTimeAction;
class ParticleSystemQuad;
class RepeatForever;
class Sprite;
} // namespace engine

// The cow. It keeps a fixed x on screen while the world scrolls past and moves only up and
// down, by its own hand-integrated jump; the physics world only tells it what its four sensor
// bodies touch. Its contact rules decide whether it lands on an obstacle, breaks it, is stabbed
// by the farmer or dies.
//
// The implementation is split by concern: Player.cpp (creation, bodies, poses, animations),
// PlayerMotion.cpp (the per-frame motion, jumps and slides), PlayerContacts.cpp (what touching
// things does), PlayerDeath.cpp (death and the stab immunity), PlayerPowerUps.cpp (the cow's
// side of flight and the power-ups) and PlayerParticles.cpp (the power-ups' particles).
class Player : public RunCow {
public:
    // Vertical motion: a jump starts at 825 px/s; while the press is held the cow rises under
    // 0.7 x gravity (about 232 px), released at once under full gravity (about 162 px).
    static constexpr float kJumpSpeed = 825.f;
    static constexpr float kJumperSpeed = 1325.f;
    static constexpr float kGravity = 2100.f;
    static constexpr float kSlideGravity = 4100.f;
    static constexpr float kHeldGravityFactor = 0.7f;
    static constexpr float kTerminalSpeed = -1050.f;
    // The longest step of the vertical motion, whatever the frame time.
    static constexpr float kMaxStep = 0.028571429f;
    // A jump pressed with no jump left is made on landing if it came at most this long before.
    static constexpr float kQueuedJumpWindow = 0.2f;
    static constexpr float kGroundY = 75.f;
    // A slide ends by itself after its start and this many loops.
    static constexpr unsigned int kSlideLoops = 60;
    static constexpr float kSlideSpriteOffsetX = -21.5f;
    static constexpr float kFlightSpeed = 500.f;
    static constexpr float kBullDriftSpeed = 150.f;
    static constexpr float kStabImmunity = 1.2f;
    // The take-off, the time in the sky and the drop: the plane's hit cancels only this.
    static constexpr int kFlightActionTag = 0x0F1;

    // A cow at x standing on groundY, autoreleased; null when it cannot be built.
    static Player* create(GameInterface* gameInterface, float speed, float x, float groundY);

    Player(GameInterface* gameInterface, float speed);
    ~Player() override;
    // Builds the sprite, shadow, effects node, milk system and actions, the bodies, and stands
    // the cow at (x, groundY + half its height). Registers it with the run.
    bool init(float x, float groundY);

    // ---- operations after PhysicsObject's, in slot order
    int getAnimalType() override;
    void jump() override;
    void jumpReleased() override;
    void slide() override;
    void endSlide() override;
    // Back to running on the ground, as after creation (the next update lands the cow).
    virtual void reset();
    void updateSpeed(float speed) override;
    virtual void fly(float seconds);
    void clearGameInterface() override;
    void escapeToShelter(Shelter* shelter) override;
    void clearCurrentShelter(Shelter* shelter) override;
    bool isInCage() override { return true; }
    void idleAnimation() override;
    void runningAnimation() override;
    virtual void setBoostParticle(float seconds);
    virtual void setMagnetParticle(float seconds);
    virtual void initBodies();
    virtual void doneFlyUp();

    // ---- node and physics object
    void update(float dt) override;
    using RunCow::setPosition;
    // Also keeps the shadow on the ground line (wider and fainter as the cow rises) and the
    // effects node on the cow.
    void setPosition(const engine::Vec2& position) override;
    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    void endContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    void updateBodyPosition(b2Body* body) override;
    int getPhysicsObjectType() const override { return ePhysicsObjectPlayer; }
    void destroy(bool removeNode) override;

    // ---- what the run reads
    b2Body* getHeadBody() const override { return mHeadBody; }
    b2Body* getTorsoBody() const override { return mTorsoBody; }
    b2Body* getFeetBody() const override { return mFeetBody; }
    b2Body* getMainBody() const { return mMainBody; }
    int getJumpCount() const override { return mJumpCount; }
    bool isFreeFalling() const override { return mFalling; }
    float getVelocityY() const override { return mVelocityY; }
    bool isDead() const { return mDead; }
    bool isFlying() const { return mFlying; }
    // Climbing to flight height: up and down do nothing yet.
    bool isTakingOff() const { return mFlying && !mFlyUpDone; }
    // From the take-off to the first landing after the flight.
    bool isInFlightAnimation() const { return mFlyAnimation; }
    bool isSliding() const { return mSliding; }
    bool isSquirting() const { return mSquirting; }
    float getX() const { return mX; }
    float getY() const { return mY; }
    float getHomeX() const { return mHomeX; }
    float getGroundY() const { return mGroundY; }
    float getHalfHeight() const { return mHalfHeight; }
    engine::Sprite* getSprite() const { return mSprite; }

    // ---- set and cleared by the power-ups of the run
    bool isBoosting() const { return mBoosting; }
    void setBoosting(bool boosting) { mBoosting = boosting; }
    // Obstacles that the cow runs into break instead of killing it.
    bool isSmashing() const { return mSmashing; }
    void setSmashing(bool smashing) { mSmashing = smashing; }

    // ---- called from outside
    // Nothing when already dead or while taking off or dropping from a flight.
    void die(DeathReason reason);
    void squirt();
    void startShield(float seconds);
    // False (and nothing changes) while a ride, a flight or a death is in progress.
    bool startBullMode(float seconds);
    bool isInBullMode() const;
    // Forgets a body that is about to go away; the cow falls if it stood on nothing else.
    void cleanupContact(b2Body* body);
    // The same for a body the cow touches; nothing for any other.
    void bodyRemoved(b2Body* body) override;

protected:
    // The four sensors at the picture: the main body a share of the picture's size, the
    // others of fixed sizes (placed by updateBodyPosition).
    void createSensorBodies(float mainWidthScale, float mainHeightScale, const engine::Size& feet,
                            const engine::Size& torso, const engine::Size& head);

    // ---- steps of the motion and of the poses
    void stopJump();
    void checkForQueuedJump();
    void setDoubleJumpParticle();
    void slideEnded();
    void loopAnimationSlide();
    void updateFlight(float dt);
    // The cow leaves the ground with the jump pose.
    void startJumpPose();
    void showRunPose();
    void showSlideFrame();
    void runOnSprite(engine::FiniteTimeAction* action);

    // ---- contact rules
    void handleFarmerContact(b2Body* ownBody);
    void handleFeetContact(PhysicsObject* other, b2Body* otherBody);
    void landOn(PhysicsObject* other, b2Body* otherBody);
    void bounceOn(PhysicsObject* other);
    // Breaks `other` when the cow is protected or `other` gives way; otherwise the cow dies.
    void hitObstacle(PhysicsObject* other, b2Body* otherBody);
    bool breaksOnHit(PhysicsObject* other) const;
    // Shake, the hit sound and death.
    void crash(DeathReason reason);
    // After the last ground contact went away.
    void leftGround(bool stoodOnRemovedBody);

    // ---- death and protection
    void endStrinks();
    void endDeathAnimation();

    // ---- flight and power-ups
    void freeFall();
    void endFlyAnimation();
    void bullExpired();
    void removeBull();
    void particleRemoved();
    void endShield();
    static void milkRemoved(void* player);
    // The shield's ring of sparks for `seconds`; null without its picture.
    engine::ParticleSystemQuad* createShieldParticle(float seconds);
    // Forgets every block the cow touches (its counts too).
    void clearContacts();

    // ---- helpers
    void placeMilk(const engine::Vec2& offset);
    static void playEffect(const char* name);

    bool mSquirting = false;
    ParticleMilk* mMilkParticle = nullptr; // retained
    b2Body* mTorsoBody = nullptr;
    b2Body* mFeetBody = nullptr;
    b2Body* mHeadBody = nullptr;
    b2Body* mMainBody = nullptr;
    engine::Sprite* mSprite = nullptr;
    engine::Sprite* mShadow = nullptr; // retained: it lives in the run's shadow layer
    Bull* mBull = nullptr;
    bool mBullLeaving = false;
    bool mBullMode = false;
    float mSpeed;
    float mQueuedJumpTime = 0.f;
    float mHomeX = 0.f;
    float mX = 0.f;
    float mY = 0.f;
    float mTargetX = 0.f;
    float mHalfHeight = 0.f;
    float mGroundY = kGroundY;
    float mVelocityY = 0.f;
    bool mFalling = false;
    int mJumpCount = 0;
    bool mJumpHeld = false;
    bool mJumpQueued = false;
    bool mSliding = false;
    bool mBoosting = false;
    bool mFlying = false;
    bool mSmashing = false;
    bool mFlyAnimation = false;
    bool mFlyUpDone = false;
    bool mDead = false;
    bool mShield = false;
    bool mUpHeld = false;
    bool mDownHeld = false;
    bool mStabProtected = false;
    float mGravity = kGravity;
    int mHeadContactCount = 0;
    int mGroundContactCount = 0;
    std::vector<b2Body*> mHeadContacts;
    std::vector<b2Body*> mGroundContacts;
    // The actions below are retained and reused; each pose stops the sprite's actions first.
    engine::Animation* mRunAnimation = nullptr;
    engine::RepeatForever* mRunAction = nullptr;
    engine::RepeatForever* mFlyAction = nullptr;
    engine::Animate* mJumpAction = nullptr;
    engine::Animate* mSlideStartAction = nullptr;
    engine::Animate* mSlideLoopAction = nullptr;
    engine::Animate* mSlideEndAction = nullptr;
    engine::Animate* mHitAction = nullptr;
    engine::Node* mEffectsNode = nullptr; // retained: it lives in the game layer
};
