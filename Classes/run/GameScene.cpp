/*
 * Builds the run's scene, takes its input, and pauses and resumes it. The constructor and init
 * make the physics world, the sky and the atlases; sceneWithRun then calls initHud, which adds the
 * counters, strips, layers and the cow from the loaded frames. Touches and the menuUp and menuDown
 * handlers end in the same jump and slide calls on the cow. Positions are in design units,
 * mSceneWidth across, and the layer's scale fits them to the window. Leaving for another scene and
 * coming back passes through resumeIfPausedAll, which also applies a power-up left pending.
 */
#include "Classes/run/GameScene.h"

#include "Classes/kit/GameScore.h"
#include "Classes/kit/ScrollingBackground.h"
#include "Classes/kit/ScrollingBackgroundRandomize.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/RunEffects.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr unsigned int kBatchCapacity = 29;
constexpr unsigned int kParticleCapacity = 500;

engine::NotificationCenter* notifications() { return engine::Director::getInstance()->getNotificationCenter(); }

// Gives 0 for a frame that is not loaded, so the callers' placing still works: a ground strip
// without its picture would simply get its base height as y.
float spriteHeight(const char* frameName)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->hasSpriteFrame(frameName)) return 0.f;
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName(frameName);
    return probe ? probe->getContentSize().height : 0.f;
}

} // namespace

// ---------------------------------------------------------------- creation

engine::Scene* GameScene::scene(bool showTutorial, int tutorialStep)
{
    return sceneWithRun(create(showTutorial, tutorialStep));
}

// A null run is passed on as a null scene. The HUD takes z 1 and so draws above the run at 0. The
// run joins the scene last, after initHud, so its layers, counters and cow exist by the time it
// enters.
engine::Scene* GameScene::sceneWithRun(GameScene* run)
{
    if (!run) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    GameHud* hud = GameHud::create(run->mSceneWidth);
    if (!scene || !hud) return nullptr;
    scene->addChild(hud, 1);
    run->initHud(hud);
    scene->addChild(run, 0);
    return scene;
}

GameScene* GameScene::create(bool showTutorial, int tutorialStep)
{
    auto* run = new GameScene(showTutorial, tutorialStep);
    // Until autorelease the run is owned here alone, so a failed init has to delete it; the
    // destructor then also takes back the observer that the constructor registered.
    if (!run->init()) {
        delete run;
        return nullptr;
    }
    run->autorelease();
    return run;
}

// The world starts with zero gravity, so nothing falls by itself. The guard holds references to
// the two contact queues, not copies, so it forgets entries in the lists the run itself uses. The
// four spawn positions start at 1.1 scene widths, which is 1100 for a width of 1000.
GameScene::GameScene(bool showTutorial, int tutorialStep)
    : mTutorialMode(showTutorial),
      mTutorialStep(tutorialStep),
      mWorld(std::make_unique<b2World>(b2Vec2_zero)),
      mContactQueueGuard(mBeginContacts, mEndContacts),
      mSpawnX(1.1f * mSceneWidth),
      mNextSpecialX(1.1f * mSceneWidth),
      mNextColumnX(1.1f * mSceneWidth),
      mNextCoinX(1.1f * mSceneWidth)
{
    // Box2D leaves sleeping bodies out of its step until something wakes them; this keeps resting
    // bodies simulated.
    mWorld->SetAllowSleeping(false);
    mWorld->SetContactListener(this);
    mWorld->SetDestructionListener(&mContactQueueGuard);
    notifications()->addObserver(this, &GameScene::listenBackToBackground, engine::kEventComeToBackground);
}

// Nothing may call back into the run once it is gone. Every object created for it - the
// registered runners and any other physics object still alive, wherever it is - forgets the
// run and its world before the world goes; the children released after this body then find
// nothing to report to.
GameScene::~GameScene()
{
    notifications()->removeObserver(this, engine::kEventComeToBackground);
    PhysicsObject::detachAllFrom(this);
    std::vector<PlayerInterface*> players;
    // The list is emptied into a local one first, so a runner that takes itself off mPlayers while
    // it is being cleared cannot upset this loop.
    players.swap(mPlayers);
    for (PlayerInterface* player : players) player->clearGameInterface();
    mBeginContacts.clear();
    mEndContacts.clear();
    // The listeners are this run and one of its members, so the world lets go of them before it is
    // freed.
    mWorld->SetContactListener(nullptr);
    mWorld->SetDestructionListener(nullptr);
    mWorld.reset();
    releaseFriendMarkers();
    engine::safeRelease(mPlaceholderTexture);
    // The star burst waiting for the high-score badge, when the run goes before it lands.
    engine::safeRelease(mHighScoreEffect);
}

bool GameScene::init()
{
    engine::logDebug("GameScene::init()");
    GameApi::sharedGameApi()->logEventStart("playGame");
    if (!engine::Layer::init()) return false;

    const engine::Size& window = engine::Director::getInstance()->getWinSize();
    // The scale follows the window's width alone, so the visible width is fixed and the height
    // varies: a 1000-unit scene on a 2000 x 1200 window gets scale 2 and mRealH 600.
    mScale = window.width / mSceneWidth;
    setScale(mScale);
    setIgnoreAnchorPointForPosition(false);
    // With the anchor and the position both at the lower left corner, scaling keeps that corner on
    // the window's corner.
    setAnchorPoint(Vec2(0.f, 0.f));
    setPosition(Vec2(0.f, 0.f));

    mRealH = mSceneWidth * window.height / window.width;
    engine::logDebug("SCENE_WIDTH is %f", mSceneWidth);
    engine::logDebug("w is %f", window.width);
    engine::logDebug("h is %f", window.height);
    engine::logDebug("mRealH is %f", mRealH);
    setContentSize(engine::Size(mSceneWidth, mRealH));
    // 1050 design units turned into window units: at scale 2 the speed is 2100.
    mCameraSpeed = mScale * 1050.f;

    // Room for every timer and action a crowded stretch of the run holds at once, made now so
    // that the first crowd does not reach the heap mid-run.
    constexpr std::size_t kRunTimersAndActions = 512;
    engine::Director::getInstance()->getScheduler()->reserve(kRunTimersAndActions);
    engine::Director::getInstance()->getActionManager()->reserve(kRunTimersAndActions);

    createSky();
    loadAtlases();
    mCoinSpins.prepare();
    if (!mTutorialMode) loadFacebookPlayers();
    return true;
}

void GameScene::createSky()
{
    mSkyGradient = engine::LayerGradient::create(engine::Color4B(224, 244, 255, 255),
                                                 engine::Color4B(50, 177, 255, 255), Vec2(0.f, 0.5f));
    // Both colours are fully opaque and nothing lies behind the sky, so blending would be wasted
    // work.
    mSkyGradient->setBlendFunc(engine::BlendFunc::DISABLE);
    // 30 units wider than the scene and starting 15 to the left, so a sideways shift of up to 15
    // units bares no edge.
    mSkyGradient->setContentSize(engine::Size(mSceneWidth + 30.f, mRealH));
    mSkyGradient->setPosition(Vec2(-15.f, 0.f));
    addChild(mSkyGradient, 0);
}

// Made on first need and shared by whatever lacks its texture. The reference from new belongs to
// the run and is given back in the destructor.
engine::Texture2D* GameScene::placeholderTexture()
{
    if (!mPlaceholderTexture) {
        mPlaceholderTexture = new engine::Texture2D();
        mPlaceholderTexture->initEmpty(2, 2);
    }
    return mPlaceholderTexture;
}

// A batch of an atlas texture; when the texture cannot be loaded (logged) the batch holds a
// blank stand-in, so that the run still builds and runs without that art.
engine::SpriteBatchNode* GameScene::createAtlasBatch(const std::string& textureFile)
{
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(textureFile, kBatchCapacity);
    if (batch) return batch;
    engine::logWarning("GameScene: atlas %s is missing; its pictures are left out", textureFile.c_str());
    return engine::SpriteBatchNode::createWithTexture(placeholderTexture(), kBatchCapacity);
}

void GameScene::loadAtlases()
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::logDebug("Loading PVR textures...");
    // Decoded side by side first; the batches and frames below find them in the cache.
    engine::TextureCache::getInstance()->preloadImages(
        {"TexturesCommon.pvr.ccz", "TexturesBackgrounds.pvr.ccz", "TexturesPlayer1.pvr.ccz",
         "TexturesPlayer2.pvr.ccz", "TexturesMenuGame.pvr.ccz", "TexturesItems.pvr.ccz"});
    // Decoded beside the loading (where the audio allows), so that no first play decodes one.
    engine::AudioEngine::getInstance()->preloadEffects(RunEffects::files());
    // Kept loaded by the frames only; the batch itself is dropped.
    createAtlasBatch("TexturesCommon.pvr.ccz");
    frames->addSpriteFramesWithFile("TexturesCommon.plist");
    engine::logDebug("1...");
    // Kept in a member because the ground strips and the distant clouds are put into this batch
    // later.
    mBackgroundBatch = createAtlasBatch("TexturesBackgrounds.pvr.ccz");
    addChild(mBackgroundBatch, 0);
    frames->addSpriteFramesWithFile("TexturesBackgrounds.plist");
    engine::logDebug("2...");
    addChild(createAtlasBatch("TexturesPlayer1.pvr.ccz"), 0);
    frames->addSpriteFramesWithFile("TexturesPlayer1.plist");
    engine::logDebug("6...");
    addChild(createAtlasBatch("TexturesPlayer2.pvr.ccz"), 0);
    frames->addSpriteFramesWithFile("TexturesPlayer2.plist");
    engine::logDebug("7...");
    addChild(createAtlasBatch("TexturesMenuGame.pvr.ccz"), 0);
    frames->addSpriteFramesWithFile("TexturesMenuGame.plist");
    // This atlas gets its frames here but no batch: stackWorldLayers makes that one, since it
    // belongs inside the items layer.
    frames->addSpriteFramesWithFile("TexturesItems.plist");
}

// The order of these steps matters. The world layers and the cow must exist before
// stackWorldLayers adds them as children, and the bush strips come after it because they go into
// mForegroundBatch, which it creates.
void GameScene::initHud(GameHud* hud)
{
    mHud = hud;
    createHudCounters();
    initHudControls();
    createBackgroundStrips();
    createWorldLayers();

    mPlayer = createPlayer();
    // Set as soon as the cow exists, so that a body destroyed from here on is also reported to
    // her.
    mContactQueueGuard.setCow(mPlayer);
    addEnemy();

    stackWorldLayers();
    createBushStrips();

    scheduleUpdate();
    setTouchMode(engine::eTouchesAllAtOnce);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleRunStartBanners();
}

void GameScene::createHudCounters()
{
    if (!mHud) return;
    mCoinsScore = GameScore::create(85.f, mRealH - 10.f, true, 1.f, -4.f);
    mHud->addChild(mCoinsScore);
    if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("coin_icon.png")) {
        coin->setPosition(30.f, mRealH - 30.f);
        mHud->addChild(coin);
    }
    if (engine::Sprite* times = engine::Sprite::createWithSpriteFrameName("x.png")) {
        times->setPosition(65.f, mRealH - 30.f);
        mHud->addChild(times);
    }
    // The distance's place is that of a six-digit reading centred at 10 + its width / 2. The
    // counter draws its digits from its left edge, so that is 10: the number starts there and
    // the unit, at the number's width + 28, follows it on the right.
    mDistanceScore = GameScore::create(0.f, mRealH - 70.f, true, 1.f, -4.f);
    mDistanceScore->setTargetValue(123456.f);
    mDistanceScore->setDisplayedValue(123456.f);
    mDistanceScore->adjustScore();
    const float sixDigits = mDistanceScore->getWidth();
    mDistanceScore->setPosition((10.f + sixDigits / 2.f) - sixDigits / 2.f, mRealH - 70.f);
    // The six digits served only to measure the width; the counter goes back to its starting
    // value.
    mDistanceScore->reset();
    mHud->addChild(mDistanceScore);
    mDistanceUnit = engine::Sprite::createWithSpriteFrameName("m.png");
    if (mDistanceUnit) {
        // The width is read after the reset, so the unit sits beside the starting number and not
        // beside six digits. Taking off half its height puts its top edge at mRealH - 72.
        mDistanceUnit->setPosition(mDistanceScore->getWidth() + 28.f,
                                   mRealH - 72.f - mDistanceUnit->getContentSize().height / 2.f);
        mHud->addChild(mDistanceUnit);
    }
}

// The ground strips, farthest first, so nearer ones draw over farther ones in the batch; the
// distant clouds go in between the farthest two.
void GameScene::createBackgroundStrips()
{
    struct Ground {
        const char* frame;
        float parallax;
        float gap;
        float baseY; // plus half the picture's height
    };
    // The parallax falls from 0.9 for the farthest ground to 0 for the nearest. The order of the
    // rows is also the drawing order, so a new strip has to be inserted at its depth.
    static const Ground kGrounds[] = {
        {"ground_e.png", 0.9f, 100.f, 260.f}, {"ground_d.png", 0.8f, 100.f, 240.f},
        {"ground_c.png", 0.7f, 0.f, 150.f},   {"ground_b.png", 0.5f, 0.f, 40.f},
        {"ground_a.png", 0.f, 0.f, -30.f},
    };
    std::vector<ScrollingBackground*> created;
    for (std::size_t i = 0; i < sizeof kGrounds / sizeof kGrounds[0]; ++i) {
        const Ground& ground = kGrounds[i];
        // Turns the height of the lower edge into that of the centre: a picture 200 high with base
        // 240 gets y 340. The negative base of the last row sinks its lower edge 30 units below
        // the screen.
        const float y = ground.baseY + spriteHeight(ground.frame) / 2.f;
        ScrollingBackground* strip = ScrollingBackground::scrollingBackgroundWithFrameName(
            mBackgroundBatch, ground.frame, mSceneWidth, ground.parallax, mGameSpeed, ground.gap, y, false);
        if (strip) addChild(strip);
        created.push_back(strip);
        // Done once the farthest ground is in the batch and before the next one joins it; the
        // clouds are added even when that first strip could not be made.
        if (i == 0) addDistantClouds();
    }
    // mBackgrounds runs nearest ground first: strips 1 to 5, then the bushes.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        if (*it) mBackgrounds.push_back(*it);
}

void GameScene::addDistantClouds()
{
    engine::Sprite* clouds = engine::Sprite::createWithSpriteFrameName("clouds_bg.png");
    if (!clouds) return;
    const engine::Size size = clouds->getContentSize();
    clouds->setPosition(mSceneWidth / 2.f, 350.f + size.height / 2.f);
    // Stretched in width only, to the sky's width: a picture 515 wide in a 1000-unit scene gets
    // 1030 / 515 = 2. The test keeps an empty picture out of the division.
    if (size.width > 0.f) clouds->setScaleX((mSceneWidth + 30.f) / size.width);
    mBackgroundBatch->addChild(clouds);
}

void GameScene::createBushStrips()
{
    struct Bush {
        const char* frame;
        float gap;
        float randomGap;
    };
    static const Bush kBushes[] = {{"bush_a.png", 600.f, 500.f}, {"bush_b.png", 1350.f, 200.f}};
    // The bushes' tops stay below the cow's soles on the ground (y 75), so the feet and the
    // slide are never hidden where jumps are judged.
    constexpr float kBushTop = 66.f;
    for (const Bush& bush : kBushes) {
        // The lower of two heights wins: a bush 60 high gets 66 - 30 = 36, its top just at the
        // limit, while one 40 high would get 46 and is held at 40.5.
        const float y = std::min(40.5f, kBushTop - spriteHeight(bush.frame) / 2.f);
        ScrollingBackground* strip = ScrollingBackgroundRandomize::scrollingBackgroundRandomizeWithFrameName(
            mForegroundBatch, bush.frame, mSceneWidth, -0.2f, mGameSpeed, bush.gap, y, false, bush.randomGap,
            1.f);
        if (!strip) continue;
        addChild(strip);
        mBackgrounds.push_back(strip);
    }
}

// Only creates the layers, so that the members are set before the cow and the enemy are made;
// their depth is decided later, in stackWorldLayers.
void GameScene::createWorldLayers()
{
    mItemsFirstLayer = engine::Node::create();
    mItemsBottomLayer = engine::Node::create();
    mItemsLayer = engine::Node::create();
    mItemsTopLayer = engine::Node::create();
    engine::Texture2D* items = engine::TextureCache::getInstance()->addImage("TexturesItems.pvr.ccz");
    // A missing items atlas falls back to the blank texture, so the particle layer exists either
    // way.
    mParticleLayer = engine::ParticleBatchNode::createWithTexture(items ? items : placeholderTexture(), kParticleCapacity);
    mPlayerTopLayer = engine::Node::create();
    mHerdLayer = engine::Node::create();
    mShadowLayer = engine::Node::create();
}

// The world's layers in their drawing order, the cow among them, and the two atlas batches.
void GameScene::stackWorldLayers()
{
    addChild(mItemsFirstLayer, 0);
    addChild(mShadowLayer, 2);
    addChild(mItemsBottomLayer, 3);
    addChild(mItemsLayer, 4);
    mBatchNodeItems = createAtlasBatch("TexturesItems.pvr.ccz");
    mItemsLayer->addChild(mBatchNodeItems);
    addChild(mHerdLayer, 5);
    // The cow goes between the herd at 5 and her own top layer at 7, so effects put in that layer
    // draw over her.
    if (mPlayer) addChild(mPlayer, 6);
    addChild(mPlayerTopLayer, 7);
    addChild(mItemsTopLayer, 8);
    addChild(mParticleLayer, 9);
    // A batch is drawn as a whole at one depth, so the bushes in front of the cow need a second
    // batch of the atlas already used behind her.
    mForegroundBatch = createAtlasBatch("TexturesBackgrounds.pvr.ccz");
    addChild(mForegroundBatch, 10);
}

// ---------------------------------------------------------------- life cycle

void GameScene::onEnter()
{
    engine::Layer::onEnter();
    // Repeated on each entry, so the shown count is brought up to date when the player returns
    // from another scene.
    updatePowerUpCount(mCurrentPowerUp);
}

void GameScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    applyRunMusic();
    // A finished run is not resumed here, so coming back to it does not set its timers and actions
    // going again.
    if (!mRunFinished) resumeIfPausedAll();
    if (mFirstEnter && !mTutorialMode) {
        // Cleared at once, so coming back from another scene does not bring up the missions and
        // the daily word a second time.
        mFirstEnter = false;
        scheduleOnce(&GameScene::showCurrentMissionsDialog, 0.1f);
        // The daily word waits for the missions reminder when there is one.
        scheduleOnce(&GameScene::showDailyWord, mRunMissions.getCurrentMissions().empty() ? 0.3f : 5.5f);
    }
}

void GameScene::onExit()
{
    engine::Layer::onExit();
    if (mStopMusicOnExit) engine::AudioEngine::getInstance()->stopBackgroundMusic(true);
}

// ---------------------------------------------------------------- input

void GameScene::onTouchesBegan(const engine::TouchSet& touches)
{
    if (mPaused || !mPlayer) return;
    for (engine::Touch* touch : touches) {
        // Tested again for each touch, in case handling the one before has left the run without a
        // cow.
        if (!mPlayer) return;
        const Vec2 location = convertTouchToNodeSpace(touch);
        // The right half jumps and the left half slides; with a width of 1000, a touch at exactly
        // 500 slides. The location has been converted to this layer's units, so it compares
        // directly with mSceneWidth.
        if (location.x > mSceneWidth / 2.f) {
            // Remembered so that the release can be matched to its finger. A newer touch on the
            // same half takes over, and lifting the older one then does nothing.
            mJumpTouch = touch;
            mPlayer->jump();
        } else {
            mSlideTouch = touch;
            mPlayer->slide();
        }
    }
}

// Unlike the start of a touch, its end is handled during a pause too; otherwise a finger lifted
// then would leave the cow sliding or her jump held.
void GameScene::onTouchesEnded(const engine::TouchSet& touches)
{
    for (engine::Touch* touch : touches) {
        if (!mPlayer) return;
        if (touch == mJumpTouch) {
            mPlayer->jumpReleased();
            mJumpTouch = nullptr;
        } else if (touch == mSlideTouch) {
            mPlayer->endSlide();
            mSlideTouch = nullptr;
        }
    }
}

// A touch taken away by the system counts as lifted, or the slide it began would have no end.
void GameScene::onTouchesCancelled(const engine::TouchSet& touches) { onTouchesEnded(touches); }

void GameScene::menuUpPressed(engine::Ref*)
{
    if (!mPaused && mPlayer) mPlayer->jump();
}

// Not blocked by mPaused, for the same reason as in onTouchesEnded: a press made before the pause
// still needs its release.
void GameScene::menuUpReleased(engine::Ref*)
{
    if (mPlayer) mPlayer->jumpReleased();
}

void GameScene::menuDownPressed(engine::Ref*)
{
    if (!mPaused && mPlayer) mPlayer->slide();
}

void GameScene::menuDownReleased(engine::Ref*)
{
    if (mPlayer) mPlayer->endSlide();
}

// An open dialog takes the key first. Otherwise it pauses a run in progress; after the game is
// over it leaves only when mBackKeyExits is set and does nothing until then.
void GameScene::keyBackClicked()
{
    if (dismissGameDialog()) return;
    if (!mGameOver)
        menuPauseCallback(nullptr);
    else if (mBackKeyExits)
        menuEndBackCallBack(nullptr);
}

// ---------------------------------------------------------------- pausing

void GameScene::pauseNodeRecursive(engine::Node* node)
{
    if (!node) return;
    // The scene node itself is passed over, so its own timers and actions keep running, but its
    // children are still visited. resumeNodeRecursive makes the same exception, so the two stay a
    // matching pair.
    if (!dynamic_cast<engine::Scene*>(node)) node->pauseSchedulerAndActions();
    for (engine::Node* child : node->getChildren()) pauseNodeRecursive(child);
}

void GameScene::resumeNodeRecursive(engine::Node* node)
{
    if (!node) return;
    if (!dynamic_cast<engine::Scene*>(node)) node->resumeSchedulerAndActions();
    for (engine::Node* child : node->getChildren()) resumeNodeRecursive(child);
}

// Lifts a full pause, if there is one, and then settles what was waiting behind it: the save-me
// offer or a pending power-up. Without a full pause the second part still runs.
void GameScene::resumeIfPausedAll()
{
    if (mPausedAll) {
        mPausedAll = false;
        // Starts from the parent because the HUD is a sibling of the run, not its child; starting
        // from the run would leave the HUD's actions stopped.
        resumeNodeRecursive(getParent());
    }
    if (mHudPaused) {
        // While the save-me offer holds the HUD, a pending power-up is dropped rather than kept
        // for later.
        mPendingPowerUp = ePowerUpNone;
        resumeSaveMeOffer();
        return;
    }
    const GamePowerUp pending = mPendingPowerUp;
    // Cleared before the callback runs, so if that leads back here the same power-up is not used
    // twice.
    mPendingPowerUp = ePowerUpNone;
    switch (pending) {
    case ePowerUpBoost:
        menuBoostCallback(nullptr);
        break;
    case ePowerUpNipples:
        menuNipplesCallback(nullptr);
        break;
    case ePowerUpBomb:
        menuBombCallback(nullptr);
        break;
    case ePowerUpMagnet:
        menuMagnetCallback(nullptr);
        break;
    case ePowerUpShield:
        menuShieldCallback(nullptr);
        break;
    case ePowerUpBull:
        menuBullCallback(nullptr);
        break;
    // Antibiotics and save-me have no case above, so a pending one of these is cleared without
    // being used.
    default:
        break;
    }
}

void GameScene::listenBackToBackground(engine::Ref*)
{
    // Skipped when the run is already paused in either way, so no second pause is opened on top of
    // the first, and skipped in the tutorial.
    if (!mPaused && !mTutorialMode && !mPausedAll) menuPauseCallback(nullptr);
}
