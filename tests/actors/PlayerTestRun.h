#pragma once

// What the cow's tests share: the cow's pictures at their real sizes, blocks to run into and
// stand on, a real run with the real cow in it, and a fixture that starts that run.

#include "Classes/actors/Player.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "Classes/run/GameScene.h"
#include "desktop/game/RunWithCow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cowtest {

// A frame of its own blank texture, so that each picture can be told apart on a sprite.
inline void addFrame(const std::string& name, float width, float height)
{
    auto* texture = new engine::Texture2D();
    texture->initEmpty(static_cast<int>(width), static_cast<int>(height));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0.f, 0.f, width, height)), name);
    texture->release();
}

inline void addFrames(const std::string& prefix, int count, float width, float height)
{
    for (int n = 1; n <= count; ++n)
        addFrame(Utils::getFrameName(prefix, n), width, height);
}

// The cow's pictures as the art has them: 160 x 130, slides 203 x 130.
inline void addCowFrames()
{
    addFrames("player_fly_", 8, 160.f, 130.f);
    addFrames("player_hit_", 3, 160.f, 130.f);
    addFrames("player_run_", 12, 160.f, 130.f);
    addFrames("player_jump_", 6, 160.f, 130.f);
    addFrames("player_slide_start_", 3, 203.f, 130.f);
    addFrames("player_slide_", 4, 203.f, 130.f);
    addFrames("player_slide_end_", 3, 203.f, 130.f);
    addFrame("shadow.png", 120.f, 28.f);
    addFrame("dust.png", 128.f, 128.f);
    addFrame("milk.png", 32.f, 32.f);
    addFrames("bull_run_", 16, 260.f, 180.f);
    addFrame("shield_cow.png", 230.f, 230.f);
    addFrame("fire.png", 64.f, 64.f);
    addFrame("particle_blue.png", 64.f, 64.f);
    addFrame("particle_yellow.png", 64.f, 64.f);
}

// The HUD's power-up bar: its frames, the icons, the bomb's blast, and its counters' font.
inline void addPowerUpBarPictures()
{
    addFrame("power_up_bar.png", 80.f, 80.f);
    addFrame("power_up_counter.png", 30.f, 30.f);
    addFrame("toggler.png", 50.f, 50.f);
    addFrame("btn_arrow.png", 110.f, 110.f);
    for (const char* icon : {"boost.png", "nipples.png", "bomb.png", "magnet.png", "shield.png", "bull.png",
                             "capsule.png", "star.png"})
        addFrame(icon, 60.f, 60.f);
    addFrame("blast.png", 128.f, 128.f);
    engine::FileUtils::getInstance().addSearchPath(std::string(HOPLARK_TEST_DATA) + "/run", false);
}

inline bool shows(const engine::Sprite* sprite, const std::string& frameName)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    return sprite && frame && sprite->isFrameDisplayed(frame);
}

// A box the cow meets: an obstacle, cage, jumper, windmill or farmer as far as the cow can
// tell. Its centre is its position in the items layer; it stands with its top at y + h / 2.
class Block : public PhysicsObject {
public:
    Block(GameInterface* run, int type) : PhysicsObject(run), mType(type) {}
    ~Block() override { destroyBody(mBody); }

    static Block* create(GameScene* run, int type, const engine::Vec2& centre, float width, float height)
    {
        auto* block = new Block(run, type);
        block->mHeight = height;
        const PhysicsFilter filter = type == ePhysicsObjectEnemy ? kFilterFarmer : kFilterItem;
        block->mBody = block->createBody(centre);
        block->addBoxFixture(block->mBody, width, height, filter);
        block->setPosition(centre);
        run->getItemsLayer()->addChild(block);
        block->autorelease();
        return block;
    }

    int getPhysicsObjectType() const override { return mType; }
    float getGroundPosY() const override { return getPositionY() + mHeight / 2.f; }
    void hitDestory() override
    {
        ++hits;
        mBroken = true;
    }
    bool isDestroyed() const override { return mBroken || destroyedFlag; }
    bool isFalling() const override { return falling; }
    b2Body* getBody() const override { return mBody; }
    void touchedPlayerGround() override { ++bounces; }
    // Takes the block out of the world at once, as a broken obstacle that goes away does.
    void vanish()
    {
        destroyBody(mBody);
        removeFromParent();
    }

    int hits = 0;
    int bounces = 0;
    bool falling = false;
    bool destroyedFlag = false;

private:
    int mType;
    float mHeight = 0.f;
    bool mBroken = false;
    b2Body* mBody = nullptr;
};

// The cow with its state open to the tests, so that a case can start from any state.
class OpenCow : public Player {
public:
    using Player::mBull;
    using Player::mBullLeaving;
    using Player::mBullMode;
    using Player::mDead;
    using Player::mDownHeld;
    using Player::mEffectsNode;
    using Player::mFalling;
    using Player::mFlyAnimation;
    using Player::mFlyUpDone;
    using Player::mGravity;
    using Player::mGroundContactCount;
    using Player::mGroundContacts;
    using Player::mHeadContactCount;
    using Player::mJumpCount;
    using Player::mJumpHeld;
    using Player::mJumpQueued;
    using Player::mMilkParticle;
    using Player::mQueuedJumpTime;
    using Player::mRunAction;
    using Player::mRunAnimation;
    using Player::mShield;
    using Player::mStabProtected;
    using Player::mTargetX;
    using Player::mUpHeld;
    using Player::mVelocityY;
    using Player::mY;
    using Player::Player;

    // Puts the cow in the air at y (its centre), coming down from rest.
    void dropFrom(float y)
    {
        mY = y;
        mFalling = true;
        mVelocityY = 0.f;
        setPosition(engine::Vec2(mX, mY));
    }
};

// The real run with the real cow (an OpenCow), and the run's calls that the cow makes written
// down in order: "death:<reason>", "died", "shake", "antibiotics", and around the power-ups
// "hideSquirt", "showSquirt", "endBull", "enterFlight", "flightHigh", "leaveFlight" and
// "exitFlight".
class CowRun : public autorun::RunWithCow<CowRun, OpenCow> {
public:
    // The cow's tests watch the cow alone: no farmer drives in to smash their blocks.
    void addEnemy() override {}
    using GameScene::mBackgrounds;
    using GameScene::mCameraLocked;
    using GameScene::mCoinCount;
    using GameScene::mFlightClouds;
    using GameScene::mFlyingItems;
    using GameScene::mSpawnX;
    using GameScene::mFlightMode;
    using GameScene::mGameSpeed;
    using GameScene::mHasMagnet;
    using GameScene::mItemsLayer;
    using GameScene::mNextColumnX;
    using GameScene::mNextSpecialX;
    using GameScene::mObstacleCount;
    using GameScene::mPausedAll;
    using GameScene::mPendingPowerUp;
    using GameScene::mPlayers;
    using GameScene::mPowerUpAutoChange;
    using GameScene::mPowerUpCounters;
    using GameScene::mPowerUpIcons;
    using GameScene::mToggleMenu;
    using GameScene::mTutorialMode;

    void beforeDeathAnimation(DeathReason reason) override
    {
        calls.push_back("death:" + std::to_string(static_cast<int>(reason)));
    }
    void onPlayerDied() override { calls.push_back("died"); }
    void shake() override
    {
        calls.push_back("shake");
        GameScene::shake();
    }
    void usedAntibiotics() override { calls.push_back("antibiotics"); }
    void hideSquirtButton() override
    {
        calls.push_back("hideSquirt");
        GameScene::hideSquirtButton();
    }
    void showSquirtButton() override
    {
        calls.push_back("showSquirt");
        GameScene::showSquirtButton();
    }
    void endBull() override
    {
        calls.push_back("endBull");
        GameScene::endBull();
    }
    void enterFlightMode() override
    {
        calls.push_back("enterFlight");
        GameScene::enterFlightMode();
    }
    void enterFlightMaxHeight() override
    {
        calls.push_back("flightHigh");
        GameScene::enterFlightMaxHeight();
    }
    void beforeExitFlightMode() override
    {
        calls.push_back("leaveFlight");
        GameScene::beforeExitFlightMode();
    }
    void exitFlightMode() override
    {
        calls.push_back("exitFlight");
        GameScene::exitFlightMode();
    }

    std::size_t count(const std::string& call) const
    {
        std::size_t n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
    // Particle systems that are direct children of the run (the double-jump dust goes there).
    std::size_t particleSystems() const
    {
        std::size_t n = 0;
        for (engine::Node* child : getChildren())
            n += dynamic_cast<engine::ParticleSystemQuad*>(child) ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
};

// Each test gets a fresh run with the cow standing on the ground at (266, 140). Sounds are
// never held back by their minimum interval (the clock "fails"), so every effect is seen; the
// log is collected (logs()).
class CowTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        mLogs = std::make_unique<engine::testing::LogCapture>();
        mSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
        addCowFrames();
        addPowerUpBarPictures();
        SoundPlayer::sharedSoundPlayer()->setClock([](engine::TimeOfDay&) { return false; });
        mRun = CowRun::start();
        ASSERT_NE(mRun, nullptr);
        ASSERT_NE(mRun->cow(), nullptr);
    }
    void TearDown() override
    {
        mRun = nullptr;
        SoundPlayer::sharedSoundPlayer()->setClock(nullptr);
        HeadlessTest::TearDown();
        engine::FileUtils::getInstance().setSearchPaths(mSearchPaths);
        mLogs.reset();
    }

    CowRun& run() { return *mRun; }
    engine::testing::LogCapture& logs() { return *mLogs; }
    OpenCow& cow() { return *mRun->cow(); }
    // The world stands still around the cow: blocks stay where they are put.
    void holdTheWorld() { mRun->stopScrolling(); }
    Block* block(int type, float x, float y, float width, float height)
    {
        return Block::create(mRun, type, engine::Vec2(x, y), width, height);
    }
    // Frames of dt until `done` holds or `seconds` have passed; true when it held.
    bool stepUntil(const std::function<bool()>& done, float seconds, float dt = 1.f / 60.f)
    {
        for (float t = 0.f; t < seconds; t += dt) {
            if (done()) return true;
            step(dt);
        }
        return done();
    }
    std::size_t effectsPlayed(const std::string& file)
    {
        std::size_t n = 0;
        for (const auto& call : audio().callsNamed("playEffect"))
            n += call.args.at(0) == file ? 1 : 0;
        return n;
    }

private:
    std::unique_ptr<engine::testing::LogCapture> mLogs;
    CowRun* mRun = nullptr;
    std::vector<std::string> mSearchPaths;
};

} // namespace cowtest
