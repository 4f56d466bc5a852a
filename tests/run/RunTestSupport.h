#pragma once

#include "Classes/run/GameScene.h"
#include "engine/core/Director.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

namespace runtest {

// A frame of a blank texture, put straight into the sprite-frame cache.
void addFrame(const std::string& name, float width, float height);

// The run's six atlases as small files (texture and frame list) in a temporary folder on the
// search path, with the frames the run's core names at known sizes:
// ground_a..e 400 x 120, clouds_bg 400 x 100, bush_a 240 x 112, bush_b 180 x 88,
// digits 24 x 32, m.png 20 x 20, coin_icon 30 x 30, x.png 16 x 16, item.png 40 x 40.
void installRunAtlases();

// What happened, in order, to the test objects; each line is "<receiver>:<call>:<detail>".
std::vector<std::string>& events();

// A physics object with one sensor box, of a chosen type and filter. Optionally counted by
// the run (registerWithGame), and optionally keeping a sprite in another layer that its
// position setter moves along (as windmills and lifters do).
class TestItem : public PhysicsObject {
public:
    TestItem(GameInterface* run, std::string name, int type);
    ~TestItem() override;
    static TestItem* create(GameInterface* run, const std::string& name, int type, const engine::Vec2& position,
                            float width = 40.f, float height = 40.f, PhysicsFilter filter = kFilterItem);

    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    void endContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    int getPhysicsObjectType() const override { return mType; }
    b2Body* getBody() const override { return mBody; }
    void destroy(bool removeNode) override;
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    void registerNow() { registerWithGame(); }
    // A node in another layer kept at `offset` from this object by the position setter.
    void keepCompanion(engine::Node* companion, const engine::Vec2& offset);
    // Destroys the body in its own begin-contact handler (what actors must not do).
    void destroyBodyOnContact() { mDestroyBodyOnContact = true; }
    const std::string& getName() const { return mName; }
    // Whether the world was stepping when the last contact arrived.
    bool lastContactInsideStep() const { return mLastInsideStep; }

private:
    std::string mName;
    int mType;
    b2Body* mBody = nullptr;
    engine::Node* mCompanion = nullptr; // retained
    engine::Vec2 mCompanionOffset;
    bool mDestroyBodyOnContact = false;
    bool mLastInsideStep = false;
};

// A cow for the run's tests: the four sensors of the real cow (main 0.9 x a 80 x 100 picture,
// feet 70 x 35 at (x + 5, y - 47), torso 60 x 50 at (x, y - 5), head 50 x 35 at (x + 10,
// y + 37)), input counters, a settable vertical state, and every runner call recorded.
class TestCow : public RunCow {
public:
    explicit TestCow(GameInterface* run);
    ~TestCow() override;
    static TestCow* create(GameInterface* run, const engine::Vec2& position);

    void jump() override { ++jumps; }
    void jumpReleased() override { ++jumpReleases; }
    void slide() override { ++slides; }
    void endSlide() override { ++slideEnds; }
    b2Body* getHeadBody() const override { return mHeadBody; }
    b2Body* getTorsoBody() const override { return mTorsoBody; }
    b2Body* getFeetBody() const override { return mFeetBody; }
    b2Body* getMainBody() const { return mMainBody; }
    int getJumpCount() const override { return jumpCount; }
    bool isFreeFalling() const override { return freeFalling; }
    float getVelocityY() const override { return velocityY; }

    void updateSpeed(float speed) override { speeds.push_back(speed); }
    void clearGameInterface() override { mGameInterface = nullptr; }
    void escapeToShelter(Shelter*) override {}
    void clearCurrentShelter(Shelter*) override {}
    bool isInCage() override { return true; }
    void idleAnimation() override { ++idles; }
    void runningAnimation() override { ++runs; }
    int getAnimalType() override { return eAnimalCow; }

    int getPhysicsObjectType() const override { return ePhysicsObjectPlayer; }
    void updateBodyPosition(b2Body* body) override;
    void beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    void endContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody) override;
    void destroy(bool removeNode) override;

    // Which sensor a body is: "head", "torso", "feet", "main" or "?".
    std::string sensorName(const b2Body* body) const;

    int jumps = 0, jumpReleases = 0, slides = 0, slideEnds = 0, idles = 0, runs = 0;
    int jumpCount = 0;
    bool freeFalling = false;
    float velocityY = 0.f;
    std::vector<float> speeds;
    bool insideStepOnContact = false;

private:
    b2Body* mMainBody = nullptr;
    b2Body* mFeetBody = nullptr;
    b2Body* mTorsoBody = nullptr;
    b2Body* mHeadBody = nullptr;
};

// A runner that is not a physics object, to watch the run's list walks.
class TestRunner : public PlayerInterface {
public:
    void updateSpeed(float speed) override { speeds.push_back(speed); }
    void clearGameInterface() override { ++cleared; }
    void escapeToShelter(Shelter* shelter) override { shelters.push_back(shelter); }
    void clearCurrentShelter(Shelter* shelter) override { clearedShelters.push_back(shelter); }
    bool isInCage() override { return false; }
    void idleAnimation() override { ++idles; }
    void runningAnimation() override { ++runs; }
    int getAnimalType() override { return eAnimalPig; }

    std::vector<float> speeds;
    std::vector<Shelter*> shelters, clearedShelters;
    int cleared = 0, idles = 0, runs = 0;
};

// The run with its insides open to the tests, a test cow when asked for, and the seams that
// the tests watch recorded.
class TestRun : public GameScene {
public:
    explicit TestRun(bool withCow, bool tutorial = false) : GameScene(tutorial, 0), mWithCow(withCow) {}
    // A new run (in a new engine scene) that is running on the director.
    static TestRun* start(bool withCow, bool tutorial = false);

    using GameScene::mBackgrounds;
    using GameScene::mBackKeyExits;
    using GameScene::mBatchNodeItems;
    using GameScene::mBeginContacts;
    using GameScene::mCameraLocked;
    using GameScene::mCameraOnTarget;
    using GameScene::mCameraSpeed;
    using GameScene::mCoinCount;
    using GameScene::mCoinsScore;
    using GameScene::mDistanceScore;
    using GameScene::mDistanceUnit;
    using GameScene::mFlightMode;
    using GameScene::mGameOver;
    using GameScene::mHud;
    using GameScene::mItemsLayer;
    using GameScene::mNextCoinX;
    using GameScene::mNextColumnX;
    using GameScene::mNextDistanceFlash;
    using GameScene::mNextSpecialX;
    using GameScene::mObstacleCount;
    using GameScene::mPaused;
    using GameScene::mPausedAll;
    using GameScene::mPendingPowerUp;
    using GameScene::mPlayers;
    using GameScene::mRealH;
    using GameScene::mScale;
    using GameScene::mScrolling;
    using GameScene::mShaking;
    using GameScene::mSkyGradient;
    using GameScene::mSpawnX;
    using GameScene::mStopMusicOnExit;
    using GameScene::mTotalDistance;
    using GameScene::mTutorialMode;
    using GameScene::pauseNodeRecursive;
    using GameScene::setCurrentShelter;
    using GameScene::updatePhysics;

    TestCow* cow() const { return static_cast<TestCow*>(mPlayer); }

    std::vector<int> flashes;        // updateDistanceFlach
    std::vector<std::string> calls;  // the other seams, by name
    std::vector<float> spawnSteps;   // updateDynamicItem

protected:
    RunCow* createPlayer() override;
    // The run core's tests watch the run alone: no farmer drives in (his own tests add him).
    void addEnemy() override {}
    void updateDistanceFlach(int metres) override { flashes.push_back(metres); }
    void updateDynamicItem(float dx) override { spawnSteps.push_back(dx); }
    void menuPauseCallback(engine::Ref* sender) override { calls.push_back(sender ? "pause(sender)" : "pause"); }
    void menuQuitCallback(engine::Ref*) override { calls.push_back("quit"); }
    void menuEndBackCallBack(engine::Ref*) override { calls.push_back("back"); }
    void menuBoostCallback(engine::Ref* sender) override { calls.push_back(sender ? "boost(sender)" : "boost"); }
    void menuBombCallback(engine::Ref*) override { calls.push_back("bomb"); }
    void menuBullCallback(engine::Ref*) override { calls.push_back("bull"); }
    void menuShieldCallback(engine::Ref*) override { calls.push_back("shield"); }
    void menuMagnetCallback(engine::Ref*) override { calls.push_back("magnet"); }
    void menuNipplesCallback(engine::Ref*) override { calls.push_back("nipples"); }
    void showCurrentMissionsDialog(float) override { calls.push_back("missions"); }
    void updatePowerUpCount(GamePowerUp) override { calls.push_back("count"); }

private:
    bool mWithCow;
};

// Initialises a run just built and shows it in a new engine scene (made by the run's
// sceneWithRun, which only the run's classes may call) on the director, one frame on; null,
// with the run deleted, when it does not initialise.
template <class Run>
Run* startOnDirector(Run* run, engine::Scene* (*sceneWithRun)(GameScene*))
{
    if (!run->init()) {
        delete run;
        return nullptr;
    }
    run->autorelease();
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(sceneWithRun(run));
    else
        director->runWithScene(sceneWithRun(run));
    director->mainLoop(0.f);
    return run;
}

// The headless director plus the run's atlases.
class RunTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace runtest
