/*
 * Builds runs on the test director and checks their structure and behaviour: scene and layer
 * order, sizes for several window shapes, HUD counters, destruction, entering and leaving, pausing
 * and touch input. Most tests call TestRun::start, with or without a cow, then drive the run by
 * frames, keys, touches or notifications and read its members or the list of calls it recorded.
 * director().reset() destroys the run, so the pointer from start must not be used after it.
 */
#include "Classes/kit/GameScore.h"
#include "Classes/kit/ScrollingBackground.h"
#include "Classes/run/GameHud.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/run/RunTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace runtest;
using engine::Vec2;

namespace {

class GameSceneTest : public RunTest {};

// -100 stands for a missing node, so a null layer fails the comparison instead of being
// dereferenced.
int zOf(engine::Node* node) { return node ? node->getZOrder() : -100; }

} // namespace

TEST_F(GameSceneTest, SceneHoldsTheRunBelowItsHudAndLogsTheViewSize)
{
    // Capture starts before the scene is built, since the lines checked below are written while it
    // is being built.
    engine::testing::LogCapture log;
    engine::Scene* scene = GameScene::scene(false, 0);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    // The HUD comes first in the child list but has the higher z order, so it is drawn over the
    // run; the z order decides, not the place in the list.
    auto* hud = dynamic_cast<GameHud*>(scene->getChildren()[0]);
    auto* run = dynamic_cast<GameScene*>(scene->getChildren()[1]);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(hud->getZOrder(), 1);
    EXPECT_EQ(run->getZOrder(), 0);
    EXPECT_EQ(run->getGameHud(), hud);
    EXPECT_TRUE(log.contains("GameScene::init()"));
    EXPECT_TRUE(log.contains("SCENE_WIDTH is 800.000000"));
    EXPECT_TRUE(log.contains("mRealH is 480.000000"));
    EXPECT_TRUE(log.contains("Loading PVR textures..."));
}

TEST_F(GameSceneTest, ViewHeightAndFlightBandFollowTheWindowShape)
{
    struct Case {
        engine::Size window;
        float realH;
        float flightMin;
    };
    // The view is 800 units wide, so its height is the window's height over width / 800: 1280 x
    // 720 gives a scale of 1.6, and 720 / 1.6 is 450. The lower flight limit fits 1.5 times the
    // height but at least 1500: 1.5 x 450 is 675, so 1500 stands, while 1.5 x 1200 gives 1800.
    const Case cases[] = {
        {{800.f, 480.f}, 480.f, 1500.f},
        {{1280.f, 720.f}, 450.f, 1500.f},
        {{400.f, 500.f}, 1000.f, 1500.f},
        {{400.f, 600.f}, 1200.f, 1800.f},
    };
    for (const Case& c : cases) {
        // The size is set before start, because the run's height and scale come from it; reset()
        // at the end of the round clears that run away before the next shape.
        director().setWinSize(c.window);
        TestRun* run = TestRun::start(false);
        EXPECT_FLOAT_EQ(run->getRealH(), c.realH) << c.window.width << "x" << c.window.height;
        EXPECT_FLOAT_EQ(run->mScale, c.window.width / 800.f);
        EXPECT_FLOAT_EQ(run->mCameraSpeed, run->mScale * 1050.f);
        EXPECT_FLOAT_EQ(run->getFlightMinY(), c.flightMin);
        EXPECT_FLOAT_EQ(run->getFlightMaxY(), c.flightMin + c.realH);
        EXPECT_FLOAT_EQ(run->mHud->getScale(), c.window.width / 800.f);
        director().reset();
    }
}

TEST_F(GameSceneTest, LayersStandInTheirDrawingOrder)
{
    TestRun* run = TestRun::start(true);
    EXPECT_EQ(zOf(run->getItemsFirstItemsLayer()), 0);
    EXPECT_EQ(zOf(run->getShadowLayer()), 2);
    EXPECT_EQ(zOf(run->getItemsBottomLayer()), 3);
    EXPECT_EQ(zOf(run->getItemsLayer()), 4);
    EXPECT_EQ(zOf(run->getHerdLayer()), 5); // the freed animals run behind the cow
    EXPECT_EQ(zOf(run->getPlayer()), 6);
    EXPECT_EQ(zOf(run->getLayerPlayerTop()), 7);
    EXPECT_EQ(zOf(run->getItemsTopLayer()), 8);
    EXPECT_EQ(zOf(run->getItemsParticlesTopLayer()), 9);
    for (engine::Node* layer :
         {run->getItemsFirstItemsLayer(), run->getShadowLayer(), run->getItemsBottomLayer(),
          run->getItemsLayer(), run->getHerdLayer(), run->getLayerPlayerTop(), run->getItemsTopLayer(),
          static_cast<engine::Node*>(run->getItemsParticlesTopLayer())})
        EXPECT_EQ(layer->getParent(), run);
    ASSERT_NE(run->getBatchNodeItems(), nullptr);
    EXPECT_EQ(run->getBatchNodeItems()->getParent(), run->getItemsLayer());
    EXPECT_EQ(run->getGameLayer(), run);
    EXPECT_EQ(run->getPhysicsWorld()->GetGravity().y, 0.f);
    // Box2D leaves sleeping bodies out of the simulation until something wakes them; with sleeping
    // off, bodies at rest stay in it.
    EXPECT_FALSE(run->getPhysicsWorld()->GetAllowSleeping());

    // The sky is the first thing drawn and the foreground batch the last.
    EXPECT_EQ(run->getChildren().front(), run->mSkyGradient);
    int highest = -1;
    for (engine::Node* child : run->getChildren()) highest = std::max(highest, child->getZOrder());
    EXPECT_EQ(highest, 10);
}

TEST_F(GameSceneTest, StripsAreListedNearestGroundFirstThenTheBushes)
{
    TestRun* run = TestRun::start(false);
    std::vector<float> parallax;
    for (ScrollingBackground* strip : run->mBackgrounds) parallax.push_back(strip->getParallax());
    // A strip with parallax 0 moves with the run, a larger value lags behind and a negative one
    // runs ahead. At 320 a second, 0 gives 320, 0.9 gives 32 and -0.2 gives 384, so the bushes
    // pass faster than the ground.
    EXPECT_EQ(parallax, (std::vector<float>{0.f, 0.5f, 0.7f, 0.8f, 0.9f, -0.2f, -0.2f}));
    for (ScrollingBackground* strip : run->mBackgrounds) {
        EXPECT_EQ(strip->getParent(), run);
        EXPECT_FLOAT_EQ(strip->getScrollSpeed(), (1.f - strip->getParallax()) * 320.f);
    }
    // Ground tiles stand on their lines: ground_a at h/2 - 30 with h = 120.
    EXPECT_FLOAT_EQ(run->mBackgrounds[0]->getTile(0)->getPositionY(), 30.f);
    EXPECT_FLOAT_EQ(run->mBackgrounds[4]->getTile(0)->getPositionY(), 320.f);
    // The bushes' tops stay below the cow's soles (y 75): a 112-high bush stands at 66 - 56.
    EXPECT_FLOAT_EQ(run->mBackgrounds[5]->getTile(0)->getPositionY(), 10.f);
    // The bushes draw in the foreground batch, the ground in the background batch.
    EXPECT_EQ(run->mBackgrounds[5]->getTile(0)->getParent()->getZOrder(), 10);
    EXPECT_EQ(run->mBackgrounds[0]->getTile(0)->getParent()->getZOrder(), 0);
}

TEST_F(GameSceneTest, HudCountersStartAtZeroWithTheUnitBesideTheDistance)
{
    TestRun* run = TestRun::start(false);
    ASSERT_NE(run->mCoinsScore, nullptr);
    ASSERT_NE(run->mDistanceScore, nullptr);
    ASSERT_NE(run->mDistanceUnit, nullptr);
    EXPECT_EQ(run->mCoinsScore->getParent(), run->mHud);
    EXPECT_EQ(run->mCoinsScore->getPosition(), Vec2(85.f, 480.f - 10.f));
    EXPECT_FLOAT_EQ(run->mCoinsScore->getWidth(), 24.f);
    // A six-digit reading (6 x 24 - 5 x 4 = 124 wide) would be centred at 10 + 62: the digits
    // start at 10, and the unit stands right of them.
    EXPECT_EQ(run->mDistanceScore->getPosition(), Vec2(10.f, 480.f - 70.f));
    EXPECT_FLOAT_EQ(run->mDistanceScore->getDisplayedValue(), 0.f);
    // The unit's place follows from the width of the one digit shown at the start: 24 + 28 is 52.
    EXPECT_FLOAT_EQ(run->mDistanceUnit->getPositionX(), 24.f + 28.f);
    EXPECT_FLOAT_EQ(run->mDistanceUnit->getPositionY(), 480.f - 72.f - 10.f);
}

TEST_F(GameSceneTest, CoinsGoToTheCounterAndNeedTheHud)
{
    TestRun* run = TestRun::start(false);
    run->increaseCoins(3);
    // The target is read rather than the displayed value, which may still be counting towards it.
    EXPECT_FLOAT_EQ(run->mCoinsScore->getTargetValue(), 3.f);

    GameScene* bare = GameScene::create(false, 0);
    ASSERT_NE(bare, nullptr);
    bare->increaseCoins(5); // no HUD yet: ignored
    EXPECT_EQ(bare->getGameHud(), nullptr);
}

TEST_F(GameSceneTest, RunsWithoutAnyActorForManyFrames)
{
    TestRun* run = TestRun::start(false);
    const float firstTileX = run->mBackgrounds[0]->getTile(0)->getPositionX();
    step(1.f / 60.f, 600);
    // 600 frames of 1/60 s are 10 s, so 3200 units at 320 a second; the tolerance takes up the
    // rounding of the summed frames.
    EXPECT_NEAR(run->getTotalDistance(), 600 * (1.f / 60.f) * 320.f, 0.5);
    EXPECT_NE(run->mBackgrounds[0]->getTile(0)->getPositionX(), firstTileX);
    EXPECT_FALSE(run->isPlayerFalling());
    EXPECT_GT(renderer().getLastFrameStats().quads, 0u);
}

TEST_F(GameSceneTest, MissingAtlasesAreLoggedAndTheRunStillBuilds)
{
    engine::FileUtils::getInstance().setSearchPaths({"/nonexistent-hoplark"});
    // Frames that are already loaded would hide the missing files, so the cache is dropped along
    // with the search path.
    engine::SpriteFrameCache::destroyInstance();
    engine::testing::LogCapture log;
    TestRun* run = TestRun::start(false);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(log.contains("atlas TexturesBackgrounds.pvr.ccz is missing"));
    EXPECT_TRUE(run->mBackgrounds.empty());
    EXPECT_NE(run->getItemsParticlesTopLayer(), nullptr);
    step(1.f / 60.f, 30);
    EXPECT_GT(run->getTotalDistance(), 0.0);
    // The search paths and the frame cache are shared by the whole process, so they are put back
    // for the tests that follow.
    engine::FileUtils::getInstance().setSearchPaths({});
    installRunAtlases();
}

// ---------------------------------------------------------------- lifetime

// The run goes first; physics objects made for it go later (still on its layers, kept alive
// elsewhere, or never added anywhere). None of them may report to the dead run or touch its
// dead world. Under the address sanitizer any such call is a use after free.
TEST_F(GameSceneTest, ObjectsThatOutliveTheRunNeverCallBackIntoIt)
{
    TestRun* run = TestRun::start(true);
    std::vector<TestItem*> kept;
    {
        // The pool's own references go at the closing brace. After that an item lives through its
        // layer or an explicit retain(), which gives the different kinds of survivor this test
        // needs.
        engine::ScopedAutoreleasePool pool;
        for (int i = 0; i < 50; ++i) {
            const int type = i % 2 ? ePhysicsObjectObstacle : ePhysicsObjectCoin;
            TestItem* item = TestItem::create(run, "item" + std::to_string(i), type, Vec2(400.f + 10.f * i, 117.f));
            item->registerNow();
            engine::Node* layer = i % 3 == 0 ? run->getItemsLayer() : i % 3 == 1 ? run->getItemsTopLayer()
                                                                                 : run->getItemsBottomLayer();
            layer->addChild(item);
            if (i % 10 == 0) {
                item->retain();
                kept.push_back(item);
            }
        }
        // Off every layer, with its body destroyed already, but still counted.
        TestItem* loose = TestItem::create(run, "loose", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
        loose->registerNow();
        loose->destroy(false);
        loose->retain();
        kept.push_back(loose);
    }
    // Odd numbers are obstacles: 25 of the 50, and the loose one makes 26; the even ones are the
    // 25 coins. Destroying the loose one's body has not taken it off the count.
    EXPECT_EQ(run->mObstacleCount, 26);
    EXPECT_EQ(run->mCoinCount, 25);
    step(1.f / 60.f, 3);
    // The run clears its player when it is destroyed, so this runner on the stack must outlive it;
    // reset() below ends the run while the runner still exists.
    TestRunner runner;
    run->registerPlayer(&runner);

    // A registered object created but never added, still waiting in the frame's pool.
    TestItem* pending = TestItem::create(run, "pending", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    pending->registerNow();

    director().reset(); // the run scene is released and destroyed here
    EXPECT_EQ(runner.cleared, 1);
    for (TestItem* item : kept) {
        // With both pointers cleared, destroy(true) has no run to report to and no world to take a
        // body from. release() then gives up the reference taken by retain() above.
        EXPECT_EQ(item->getGameInterface(), nullptr);
        EXPECT_EQ(item->getWorld(), nullptr);
        item->destroy(true);
        item->release();
    }
    for (const std::string& line : events())
        EXPECT_EQ(line.find(":deleted:run"), std::string::npos) << line;
    EXPECT_EQ(PhysicsObject::getLiveCount(), 0u);
}

TEST_F(GameSceneTest, ARunThatNeverEntersTheStageGoesAwayCleanly)
{
    // The first run loads the atlases into the caches; a second one must leave nothing behind.
    {
        engine::ScopedAutoreleasePool pool;
        ASSERT_NE(GameScene::scene(false, 0), nullptr);
    }
    // Counted after the first pool has drained, so the figure includes what stays in the caches
    // but not the first scene.
    const std::size_t before = engine::Ref::liveObjectCount();
    {
        engine::ScopedAutoreleasePool pool;
        ASSERT_NE(GameScene::scene(true, 3), nullptr);
    }
    EXPECT_EQ(PhysicsObject::getLiveCount(), 0u);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

// ---------------------------------------------------------------- life cycle

TEST_F(GameSceneTest, EnteringRefreshesTheCounterAndTheFirstEntranceBringsTheMissions)
{
    // The power-up bar fills its counter when it is built, and entering refreshes it.
    TestRun* run = TestRun::start(false);
    EXPECT_EQ(run->calls, (std::vector<std::string>{"count", "count"}));
    // The missions come a moment after the entrance, not during it, so some time has to pass
    // before they are in the list.
    advance(0.2f);
    EXPECT_EQ(run->calls, (std::vector<std::string>{"count", "count", "missions"}));
    // Leaving for the store and coming back: counter again, missions not again.
    run->onExit();
    // The calls are made by hand in the order the director makes them for a scene that comes back
    // to the stage.
    run->onEnter();
    run->onEnterTransitionDidFinish();
    advance(0.2f);
    EXPECT_EQ(run->calls, (std::vector<std::string>{"count", "count", "missions", "count"}));
}

TEST_F(GameSceneTest, TheTutorialShowsNoMissions)
{
    TestRun* run = TestRun::start(false, true);
    // Longer than the 0.2 s after which a normal run has shown its missions, so a slightly late
    // call would not be missed.
    advance(0.5f);
    EXPECT_EQ(run->calls, (std::vector<std::string>{"count", "count"}));
}

TEST_F(GameSceneTest, LeavingTheStageStopsTheMusicUnlessARetryCarriesItOn)
{
    TestRun* run = TestRun::start(false);
    audio().clearCalls();
    run->mStopMusicOnExit = false;
    run->onExit();
    EXPECT_EQ(audio().countCalls("stopBackgroundMusic"), 0u);
    run->onEnter();
    run->mStopMusicOnExit = true;
    run->onExit();
    ASSERT_EQ(audio().countCalls("stopBackgroundMusic"), 1u);
    EXPECT_EQ(audio().callsNamed("stopBackgroundMusic")[0].args, (std::vector<std::string>{"true"}));
    // Puts the run back on the stage, so that leaving it at teardown has a matching entrance.
    run->onEnter();
}

// ---------------------------------------------------------------- back key, background, pausing

TEST_F(GameSceneTest, BackKeyPausesUntilTheRunIsOverThenLeavesOnlyWhenAllowed)
{
    TestRun* run = TestRun::start(false);
    // Entering has already recorded counter calls; they are cleared so that the list holds only
    // what the key causes.
    run->calls.clear();
    pressBack();
    EXPECT_EQ(run->calls, (std::vector<std::string>{"pause"}));
    run->mGameOver = true;
    pressBack();
    EXPECT_EQ(run->calls.size(), 1u);
    run->mBackKeyExits = true;
    pressBack();
    EXPECT_EQ(run->calls, (std::vector<std::string>{"pause", "back"}));
}

TEST_F(GameSceneTest, GoingToTheBackgroundOpensThePauseMenuOnlyDuringPlay)
{
    struct Case {
        bool paused, tutorial, pausedAll, opens;
    };
    const Case cases[] = {
        {false, false, false, true},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, false},
    };
    // The last three rounds raise one flag at a time, which shows that any one of them is enough
    // to keep the menu closed.
    for (const Case& c : cases) {
        TestRun* run = TestRun::start(false);
        run->calls.clear();
        run->mPaused = c.paused;
        run->mTutorialMode = c.tutorial;
        run->mPausedAll = c.pausedAll;
        director().getNotificationCenter()->postNotification(engine::kEventComeToBackground);
        EXPECT_EQ(run->calls.size(), c.opens ? 1u : 0u);
        // Destroying the run must also take its observer off the notification centre; the post
        // after the loop would otherwise call into a destroyed object.
        director().reset();
    }
    // The run that went away no longer listens.
    director().getNotificationCenter()->postNotification(engine::kEventComeToBackground);
}

TEST_F(GameSceneTest, PausingTheEngineSceneStopsEveryNodeBelowItAndResumingReplaysThePowerUp)
{
    TestRun* run = TestRun::start(false);
    run->calls.clear();
    engine::Scene* scene = static_cast<engine::Scene*>(run->getParent());
    const Vec2 items = run->getItemsLayer()->getPosition();
    const float tileX = run->mBackgrounds[0]->getTile(0)->getPositionX();
    // The pause starts at the engine scene, so the HUD beside the run stops as well. mPausedAll is
    // set separately here, and the resume has to clear it.
    GameScene::pauseNodeRecursive(scene);
    run->mPausedAll = true;
    step(1.f / 60.f, 10);
    EXPECT_EQ(run->getItemsLayer()->getPosition(), items);
    EXPECT_FLOAT_EQ(run->mBackgrounds[0]->getTile(0)->getPositionX(), tileX);

    // The pending power-up is used once: the resume calls its callback and sets it to none, so
    // another resume does not repeat it.
    run->mPendingPowerUp = ePowerUpBomb;
    run->resumeIfPausedAll();
    EXPECT_FALSE(run->mPausedAll);
    EXPECT_EQ(run->mPendingPowerUp, ePowerUpNone);
    EXPECT_EQ(run->calls, (std::vector<std::string>{"bomb"}));
    step(1.f / 60.f, 10);
    EXPECT_LT(run->getItemsLayer()->getPositionX(), items.x);
    EXPECT_LT(run->mBackgrounds[0]->getTile(0)->getPositionX(), tileX);
}

TEST_F(GameSceneTest, ReplayedPowerUpsAreTheSixButtonsOnly)
{
    TestRun* run = TestRun::start(false);
    // Antibiotics, save-me and none have nothing to replay, yet the pending value is cleared for
    // them as well.
    const std::pair<GamePowerUp, const char*> cases[] = {
        {ePowerUpBoost, "boost"},   {ePowerUpNipples, "nipples"}, {ePowerUpBomb, "bomb"},
        {ePowerUpMagnet, "magnet"}, {ePowerUpShield, "shield"},   {ePowerUpBull, "bull"},
        {ePowerUpAntibiotics, ""},  {ePowerUpSaveMe, ""},         {ePowerUpNone, ""},
    };
    for (const auto& [powerUp, call] : cases) {
        run->calls.clear();
        run->mPendingPowerUp = powerUp;
        run->resumeIfPausedAll();
        EXPECT_EQ(run->calls, std::string(call).empty() ? std::vector<std::string>{} : std::vector<std::string>{call});
        EXPECT_EQ(run->mPendingPowerUp, ePowerUpNone);
    }
}

// ---------------------------------------------------------------- touches

TEST_F(GameSceneTest, RightHalfJumpsLeftHalfSlidesAndReleasesEndThem)
{
    TestRun* run = TestRun::start(true);
    TestCow* cow = run->cow();
    // Two fingers are down at once and their ids keep them apart, so lifting finger 2 ends the
    // slide and leaves the jump held.
    touchBegin(1, 700.f, 100.f);
    touchBegin(2, 100.f, 100.f);
    EXPECT_EQ(cow->jumps, 1);
    EXPECT_EQ(cow->slides, 1);
    touchEnd(2, 100.f, 100.f);
    EXPECT_EQ(cow->slideEnds, 1);
    EXPECT_EQ(cow->jumpReleases, 0);
    // A cancelled touch must release the jump as a lifted one does, or the jump would still count
    // as held.
    touchCancel(1, 700.f, 100.f);
    EXPECT_EQ(cow->jumpReleases, 1);

    // The halves are halves of the design width, whatever the window.
    touchBegin(3, 401.f, 10.f);
    EXPECT_EQ(cow->jumps, 2);
    touchEnd(3, 401.f, 10.f);
}

TEST_F(GameSceneTest, TouchesAndArrowsDoNothingWhilePausedButReleasesStillArrive)
{
    TestRun* run = TestRun::start(true);
    TestCow* cow = run->cow();
    run->mPaused = true;
    tap(700.f, 100.f);
    run->menuUpPressed(nullptr);
    run->menuDownPressed(nullptr);
    EXPECT_EQ(cow->jumps, 0);
    EXPECT_EQ(cow->slides, 0);
    run->menuUpReleased(nullptr);
    run->menuDownReleased(nullptr);
    // Both counts are one, matching the two menu releases, so the tap made while paused has added
    // neither a press nor a release.
    EXPECT_EQ(cow->jumpReleases, 1);
    EXPECT_EQ(cow->slideEnds, 1);
    run->mPaused = false;
    run->menuUpPressed(nullptr);
    run->menuDownPressed(nullptr);
    EXPECT_EQ(cow->jumps, 1);
    EXPECT_EQ(cow->slides, 1);
}

TEST_F(GameSceneTest, InputWithoutACowIsIgnored)
{
    TestRun* run = TestRun::start(false);
    tap(700.f, 100.f);
    tap(100.f, 100.f);
    run->menuUpPressed(nullptr);
    run->menuUpReleased(nullptr);
    run->menuDownPressed(nullptr);
    run->menuDownReleased(nullptr);
    EXPECT_EQ(run->getPlayer(), nullptr);
}
