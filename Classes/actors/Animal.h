#pragma once

#include "Classes/actors/PhysicsObject.h"
#include "Classes/actors/PlayerInterface.h"

#include <string>

namespace engine {
class Action;
class Animation;
class Sprite;
} // namespace engine

// A farm animal of the run. It waits in a cage (idling out of step with its neighbours) until
// the cage breaks; then it jumps out, runs to its own place in the little herd that follows
// the cow, and when a shelter comes by it walks into it and counts as saved. Freed animals run
// along with the cow, so every animal is a runner registered with the run.
//
// The kinds (AnimalCalf.h ... AnimalSheep.h) differ only in their pictures, their break-out
// sound, how fast their legs move and their kind number.
class Animal : public PhysicsObject, public PlayerInterface {
public:
    // Walking speed towards a shelter, px per second.
    static constexpr float kShelterWalkSpeed = 100.f;
    // Speed of the climb or descent to the shelter's height, px per second.
    static constexpr float kShelterClimbSpeed = 50.f;
    // Launch speed and gravity of the jump out of the cage, px/s and px/s^2.
    static constexpr float kJumpSpeed = 200.f;
    static constexpr float kJumpGravity = 980.f;

    Animal(GameInterface* gameInterface, float speed);
    ~Animal() override;

    // ---- the animal's own operations
    // The cage broke: jump out into the herd. Nothing once free.
    virtual void breakOut();
    virtual void putInCage();
    int getAnimalType() override { return eAnimalNone; }
    virtual void reset();
    void updateSpeed(float speed) override;
    void clearGameInterface() override;
    // A shelter comes near: head for it unless busy or it has already passed.
    void escapeToShelter(Shelter* shelter) override;
    void clearCurrentShelter(Shelter* shelter) override;
    bool isInCage() override { return mInCage; }
    // Stands still for good (the run stopped at the cow's death); nothing while caged.
    void idleAnimation() override;
    void runningAnimation() override;
    virtual void playBreakoutSound() {}
    virtual bool init();
    virtual std::string getDefaultSpriteFrameName() const = 0;
    // Prefix of the two idle frames ("duck_idle_" for duck_idle_01.png and duck_idle_02.png).
    virtual std::string getDefaultIdleFrameName() const = 0;
    // The looping run frames; their delay is set by updateSpeed.
    virtual engine::Animation* getRunAnimation() const = 0;
    virtual void jumpUpdate(float dt);

    // ---- engine node
    // Walks to the shelter and is saved when it reaches its left edge.
    void update(float dt) override;
    // Moves the node; the shadow follows on the ground below it.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    // ---- physics object: an animal reacts to nothing it touches
    void updateBodyPosition(b2Body* body) override;
    int getPhysicsObjectType() const override { return ePhysicsObjectNone; }
    void destroy(bool removeNode) override;
    b2Body* getBody() const override { return mBody; }

    // Reached its place in the herd: look for a shelter and start walking.
    void movedToPosition();
    // The width the animal keeps from a shelter's left edge: its sprite's width.
    float getShelterOffsetTrahold() const;
    void endRunAnimatation() { destroy(true); }

    // ---- state, for the run and for tests
    engine::Sprite* getSprite() const { return mSprite; }
    engine::Sprite* getShadow() const { return mShadow; }
    bool isJumping() const { return mJumping; }
    bool isIdle() const { return mIdle; }
    float getSpeed() const { return mSpeed; }
    float getHerdX() const { return mHerdX; }
    float getHerdY() const { return mHerdY; }
    float getHalfHeight() const { return mHalfHeight; }
    float getShelterYOffset() const { return mShelterYOffset; }
    Shelter* getShelter() const { return mShelter; }
    engine::Animation* getRunAnimationInUse() const { return mRunAnimation; }
    engine::Action* getRunAction() const { return mRunAction; }
    engine::Action* getIdleAction() const { return mIdleAction; }

    // Where the kind's creation puts the new animal: (x, y + half height).
    void placeAt(float x, float y);

protected:
    // The frame delay of the run loop: legStride / speed, not below minDelay (1 when the run
    // stands still). Kinds call it from updateSpeed with their own numbers.
    void applyRunSpeed(float speed, float legStride, float minDelay);

private:
    // Puts this animal and every other one in its layer in depth order: feet lower on the
    // screen are drawn over those behind them.
    void sortHerdDepth();
    // The shelter's position in the space of the animal's parent, raised by this animal's
    // offset, or false when either has no parent.
    bool shelterTarget(engine::Vec2& target) const;
    // Forgets the shelter if its left edge has already passed the animal.
    void forgetShelterIfPassed();
    void saved(const engine::Vec2& at);

    b2Body* mBody = nullptr;
    engine::Sprite* mSprite = nullptr;
    engine::Sprite* mShadow = nullptr;
    bool mJumping = false;
    bool mIdle = false;
    float mSpeed;
    float mX = 0.f;
    float mY = 0.f;
    float mVelocityY = 0.f;
    float mHerdX = 0.f;
    float mHerdY = 0.f;
    float mShelterYOffset;
    float mHalfHeight = 0.f;
    bool mInCage = true;
    Shelter* mShelter = nullptr;
    engine::Animation* mRunAnimation = nullptr; // retained
    engine::Action* mRunAction = nullptr;       // retained
    engine::Action* mIdleAction = nullptr;      // retained
};

// The kinds' creation: construct, init, autorelease, place at (x, y + half height).
template <class Kind> Kind* createAnimal(GameInterface* gameInterface, float speed, float x, float y)
{
    Kind* animal = new Kind(gameInterface, speed);
    if (!animal->init()) {
        delete animal;
        return nullptr;
    }
    animal->autorelease();
    animal->placeAt(x, y);
    return animal;
}
