#pragma once

#include "Classes/actors/PhysicsObject.h"

namespace engine {
class LabelBMFont;
class Sprite;
} // namespace engine

// A letter of the daily word, bobbing in front of a turning shine. The cow eats it by touching
// it: the run is told, and the letter flies up to the word banner and fades. A letter that
// leaves the screen or is destroyed uneaten counts as missed. Either way the run hears of each
// letter exactly once. Letters are not counted among the run's live objects.
class Letter : public PhysicsObject {
public:
    static constexpr float kOffScreenLeft = -30.f;
    static constexpr float kFlyTime = 0.45f;

    // The shine's centre at (x + half its width, y).
    static Letter* create(GameInterface* gameInterface, float x, float y, char letter);

    explicit Letter(GameInterface* gameInterface) : PhysicsObject(gameInterface) {}
    ~Letter() override;
    bool init(char letter);

    // Every 0.5 s: a letter gone off the left edge is missed.
    void update(float dt) override;

    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    int getPhysicsObjectType() const override { return ePhysicsObjectLetter; }
    // Takes the letter away; one not yet reported is reported missed.
    void destroy(bool removeNode) override;
    b2Body* getBody() const override { return mBody; }

    virtual void destroyBody();
    virtual void endLetterAnimation();

    char getLetter() const { return mLetter; }
    bool isCollected() const { return mCollected; }
    bool isReported() const { return mReported; }
    engine::LabelBMFont* getLabel() const { return mLabel; }
    engine::Sprite* getShine() const { return mShine; }

private:
    engine::Vec2 labelPositionInGameLayer() const;
    void reportMissed();
    void flyToBanner();

    bool mCollected = false;
    bool mReported = false;
    b2Body* mBody = nullptr;
    engine::LabelBMFont* mLabel = nullptr; // retained
    engine::Sprite* mShine = nullptr;      // retained
    char mLetter = ' ';
    float mX = 0.f;
    float mY = 0.f;
    float mWidth = 0.f;
    float mHeight = 0.f;
    float mHalfWidth = 0.f;
    float mHalfHeight = 0.f;
};
