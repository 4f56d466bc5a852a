#pragma once

#include "Classes/actors/Player.h"

// The cow of the flappy mode: it flies in place, every tap kicks it up, gravity pulls it down
// and it tips its nose down as it falls. Touching any block or dropping to the ground line
// ends the game; coins are the only things it may touch.
class FlappyPlayer : public Player {
public:
    static constexpr float kKickSpeed = 550.f;
    static constexpr float kMaxY = 1405.f;
    static constexpr float kGroundLineY = 75.f;
    static constexpr float kRevivalTime = 1.5f;
    static constexpr float kRevivalKick = 825.f;

    // The cow at x with its middle half its height above y, hovering until the first tap.
    static FlappyPlayer* create(GameInterface* gameInterface, float speed, float x, float y);

    using Player::Player;

    void update(float dt) override;
    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    void jump() override { handleTap(); }
    void slide() override { handleTap(); }
    void jumpReleased() override {}
    void endSlide() override {}
    // The revival: back to mid-screen, upright, then a kick up. The duration is not used.
    void fly(float seconds) override;
    void initBodies() override;
    void doneFlyUp() override;

    bool isStarted() const { return mStarted; }
    float getRotationDegrees() const { return mRotation; }

private:
    void handleTap();

    float mRotation = 0.f;
    bool mStarted = false;
    float mMaxY = kMaxY;
};
