#pragma once

#include "Classes/actors/PhysicsObject.h"

namespace engine {
class Action;
class Sprite;
} // namespace engine

class RunCow;

// The farmer on his tractor, chasing the cow from the left edge of the screen. He is away
// most of the time; ever more often he drives in, stays a few seconds, thrusts his pitchfork
// forward after a warning and drives off again. The tractor smashes the obstacles and
// trampolines it drives through. The udder power makes him back off (and his engine blow
// up); the boost, the bull ride and flight put him to sleep while they last.
//
// He decides once a second: his update runs on a 1 s timer, so every time below that is
// counted in ticks of about one second.
class Enemy : public PhysicsObject {
public:
    // How far the fork reaches, and how fast it moves, px and px per second.
    static constexpr float kPitchforkMaxReach = 140.f;
    static constexpr float kPitchforkSpeed = 500.f;
    // The fork is level this far below the farmer's centre.
    static constexpr float kPitchforkDrop = 20.f;
    // Driving in from off screen, and off again to mHomeX - kHideDistance, takes kDriveTime.
    static constexpr float kHideDistance = 230.f;
    static constexpr float kDriveTime = 4.f;
    static constexpr float kShadowY = 85.f;
    // The limits his visits grow towards: attacks per visit and seconds away between visits.
    static constexpr int kMaxAttacks = 6;
    static constexpr float kMinAwayTime = 5.f;
    static constexpr float kAwayTimeStep = 2.5f;
    static constexpr float kDecisionInterval = 1.f;

    // A farmer whose place is (x, y), waiting just off the left edge. The run passes x 90 and
    // y 210; then it either puts him to sleep or sets his timer so that he comes at once.
    static Enemy* create(GameInterface* gameInterface, float x, float y, RunCow* cow);

    Enemy(GameInterface* gameInterface, RunCow* cow);
    ~Enemy() override;
    bool init(float x, float y);

    // ---- engine node
    // One decision: come, stay, attack or leave.
    void update(float dt) override;
    // Moves the node; the shadow follows on the ground.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    // ---- physics object
    // The tractor smashes obstacles and trampolines it drives through.
    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    void updateBodyPosition(b2Body* body) override;
    int getPhysicsObjectType() const override { return ePhysicsObjectEnemy; }
    void destroy(bool removeNode) override;

    // ---- called by the run
    // Leave at the next tick (nothing while away); with the explosion his engine blows up as
    // he starts to leave, or at once if he is leaving already.
    void backOff(bool withExplosion);
    // Stay away until wakeUp: a present farmer leaves first.
    void sleep();
    void wakeUp();

    // ---- call-backs of his own actions and timers
    void endAnimationShow();
    void endAnimationHide();
    void animateAttack(float dt);
    void updatePitchfork(float dt);
    void stopAttack();
    void endAttack();
    void showEngineExplode(float dt = 0.f);
    void playBreakDownSound(float dt);

    // ---- state, for the run and for tests
    float getTimer() const { return mTimer; }
    void setTimer(float seconds) { mTimer = seconds; }
    float getNextShowTime() const { return mNextShowTime; }
    float getStayTime() const { return mStayTime; }
    int getNumberOfAttacks() const { return mNumberOfAttacks; }
    int getAttacksDone() const { return mAttacksDone; }
    int getAppearances() const { return mAppearances; }
    int getBreakdowns() const { return mBreakdowns; }
    float getPitchforkReach() const { return mPitchforkReach; }
    bool isMoving() const { return mMoving; }
    bool isAttacking() const { return mAttacking; }
    bool isPendingAttack() const { return mPendingAttack; }
    bool isBackingOff() const { return mBackOff; }
    bool isSleeping() const { return mSleeping; }
    bool isSleepRequested() const { return mSleepRequested; }
    bool isLeaving() const { return mLeaving; }
    bool isExplodePending() const { return mExplodePending; }
    // His once-a-second decisions are running (not while asleep after leaving).
    bool isDeciding() const;
    // The fork is sweeping.
    bool isThrusting() const;
    // Present, coming or leaving (on screen).
    bool isShown() const { return isVisible(); }
    engine::Sprite* getSprite() const { return mSprite; }
    engine::Sprite* getShadow() const { return mShadow; }
    b2Body* getPitchforkBody() const { return mPitchforkBody; }
    b2Body* getTractorBody() const { return mTractorBody; }
    RunCow* getCow() const { return mPlayer; }

private:
    void startDeciding();
    // Phase A of a decision: true when an attack may be made at this tick.
    bool decideComingAndGoing(float dt);
    void comeIn();
    void leave();
    // Phase B: start the attack, or keep it pending while the cow falls.
    void tryAttack();
    // The cow stops standing on a body the tractor is about to smash.
    void forgetContactOnCow(b2Body* body);
    // Plays one of two effects, chosen by the parity of one draw of the game's generator.
    static void playEitherEffect(const char* onOdd, const char* onEven);

    RunCow* mPlayer;
    engine::Sprite* mSprite = nullptr;
    engine::Sprite* mShadow = nullptr;
    float mHomeX = 0.f;
    float mHomeY = 0.f;
    int mBreakdowns = 0;
    float mPitchforkReach = 0.f;
    bool mPitchforkRetracting = false;
    float mTimer = 0.f;
    float mNextShowTime = 25.f;
    float mStayTime = 1.f;
    float mSavedTimer = 0.f;
    int mAttacksDone = 0;
    int mAppearances = 0;
    bool mMoving = false;
    bool mAttacking = false;
    bool mPendingAttack = false;
    bool mBackOff = false;
    bool mSleeping = false;
    bool mSleepRequested = false;
    bool mLeaving = false;
    bool mExplodePending = false;
    int mNumberOfAttacks = 0;
    engine::Action* mDriveAction = nullptr;  // retained
    engine::Action* mAttackAction = nullptr; // retained
    b2Body* mPitchforkBody = nullptr;
    b2Body* mTractorBody = nullptr;
};
