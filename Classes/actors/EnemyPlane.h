#pragma once

#include "Classes/actors/PhysicsObject.h"

namespace engine {
class Sprite;
}

// The farmer in his biplane, chasing the flying cow. It crosses the 800-wide view once at the
// height the run chose, either from the right straight across or from the left, hanging
// behind the cow for a while before it overtakes; at the end of its path it takes itself away.
// It has no update of its own: its actions move it and the run moves its body to it. The cow
// handles the touch (a flying cow past its climb drops out of the sky).
class EnemyPlane : public PhysicsObject {
public:
    static constexpr float kStartDelay = 2.f;
    static constexpr float kInAirSoundDelay = 2.5f;
    static constexpr float kFrameDelay = 0.025f;
    // The path's action, so tests can step it.
    static constexpr int kPathActionTag = 2600;

    // A plane already on its way (it comes in after kStartDelay); the caller adds it to a layer.
    static EnemyPlane* create(GameInterface* gameInterface, float y);

    explicit EnemyPlane(GameInterface* gameInterface) : PhysicsObject(gameInterface) {}
    ~EnemyPlane() override;
    bool init(float y);

    void beginContact(PhysicsObject*, b2Body*, b2Body*) override {}
    void endContact(PhysicsObject*, b2Body*, b2Body*) override {}
    int getPhysicsObjectType() const override { return ePhysicsObjectEnemyPlane; }
    void destroy(bool removeNode) override;
    b2Body* getBody() const override { return mBody; }

    // The plane comes into view: its engine starts, and the farmer shouts a little later.
    void onShown();
    void playInAirSound(float dt);
    // The end of the path.
    void removeMe();

    bool isEngineSoundPlaying() const { return mEngineSoundPlaying; }
    bool isFromRight() const { return mFromRight; }
    engine::Sprite* getSprite() const { return mSprite; }

private:
    void stopEngineSound(const char* logFormat);

    engine::Sprite* mSprite = nullptr;
    b2Body* mBody = nullptr;
    unsigned int mEngineSoundId = 0;
    bool mEngineSoundPlaying = false;
    bool mFromRight = false;
};
