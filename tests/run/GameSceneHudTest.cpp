/*
 * Checks the parts of the run's HUD beside the queued banners: the distance banner, the pause
 * overlay, the warning sign, the music setting and the markers of friends' scores. Stored settings
 * and scores are written before a run starts, because the run reads them while it is being set up.
 * Some tests then set the run's fields or call its update methods directly, while others press
 * keys or let frames pass to cover the way there as well. Several wait for the missions reminder
 * to leave first, since it takes the back key and adds to the HUD's children.
 */
#include "Classes/kit/GameScore.h"
#include "Classes/run/GameHud.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/run/HudTestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace runtest;

namespace {

class GameSceneHudTest : public HudTest {
protected:
    // The scores of the friends' markers, in the order they show.
    static std::vector<int> markerScores(const HudRun* run)
    {
        std::vector<int> scores;
        for (const FacebookUserData& player : run->mFacebookPlayers)
            scores.push_back(player.score);
        return scores;
    }

    // A null node counts as not on the HUD, so a marker that was never made or has been dropped
    // reads the same as one that was removed.
    static bool onHud(const HudRun* run, const engine::Node* node)
    {
        return node && node->getParent() == run->mHud;
    }
};

TEST_F(GameSceneHudTest, TheDistanceBannerDropsInUnlessAnotherBannerIsShowing)
{
    HudRun* run = HudRun::start();
    ASSERT_NE(run->mMeterFlash, nullptr);
    EXPECT_FALSE(run->mMeterFlash->isVisible()) << "laid out at 0 m, not shown";

    // Setting the flag alone stands in for a word banner; the distance banner goes by the flag and
    // not by what is drawn.
    run->mWordFlashShowing = true;
    run->updateDistanceFlach(50);
    EXPECT_FALSE(run->mMeterFlashShowing);
    EXPECT_FALSE(run->mMeterFlash->isVisible());
    EXPECT_EQ(run->mMeterFlashScore->getTargetValue(), 50.f) << "the number is kept up to date all the same";

    run->mWordFlashShowing = false;
    // Read before the banner moves, as the reference for both the drop of 80 and the return.
    const float restY = run->mMeterFlash->getPositionY();
    run->updateDistanceFlach(100);
    EXPECT_TRUE(run->mMeterFlashShowing);
    EXPECT_TRUE(run->mMeterFlash->isVisible());
    advance(1.f);
    EXPECT_NEAR(run->mMeterFlash->getPositionY(), restY - 80.f, 0.01f) << "on screen, 80 below its rest";
    // A new distance during the banner changes the number in place. The banner is gone 1.6 s
    // later, which is 2.6 s after it first came in.
    run->updateDistanceFlach(150);
    EXPECT_EQ(run->mMeterFlashScore->getTargetValue(), 150.f);
    advance(1.6f);
    EXPECT_FALSE(run->mMeterFlashShowing);
    EXPECT_FALSE(run->mMeterFlash->isVisible());
    // It must return exactly to its rest, or each further banner would drop from a slightly
    // different height.
    EXPECT_FLOAT_EQ(run->mMeterFlash->getPositionY(), restY);
}

TEST_F(GameSceneHudTest, TheRunsFramesBringTheBannerEveryFiftyMetres)
{
    HudRun* run = HudRun::start();
    // The distance is kept in units of 64 to the metre: 3296 units are 51.5 m, and the banner
    // shows the 50 m mark that was passed.
    run->mTotalDistance = 51.5 * 64.0;
    step(1.f / 60.f);
    EXPECT_TRUE(run->mMeterFlashShowing);
    EXPECT_EQ(run->mMeterFlashScore->getTargetValue(), 50.f);
}

TEST_F(GameSceneHudTest, PausingStopsTheRunUnderAnOverlayAndResumingGoesOnWhereItWas)
{
    HudRun* run = HudRun::start();
    engine::Node* mover = engine::Node::create();
    run->mItemsLayer->addChild(mover);
    // 100 units in 10 s make 10 units a second, a plain measure of whether actions on the items
    // layer are running.
    mover->runAction(engine::MoveBy::create(10.f, engine::Vec2(100.f, 0.f)));
    advance(4.f); // the missions reminder has gone (the back key would close it first)
    const double distance = run->mTotalDistance;
    const float moved = mover->getPositionX();
    audio().clearCalls();

    keyPress(engine::eKeyP);
    keyRelease(engine::eKeyP);
    ASSERT_TRUE(run->isPaused());
    ASSERT_NE(run->getPauseLayer(), nullptr);
    EXPECT_EQ(run->getPauseLayer()->getParent(), run->getParent()) << "over the run, not moving with it";
    EXPECT_FALSE(run->mHud->isVisible());
    EXPECT_EQ(audio().countCalls("pauseBackgroundMusic"), 1u);
    advance(2.f);
    // Exact equality is meant: a paused run must not add even a fraction of a frame.
    EXPECT_EQ(run->mTotalDistance, distance);
    EXPECT_FLOAT_EQ(mover->getPositionX(), moved);

    pressBack(); // the back key closes it as well
    EXPECT_FALSE(run->isPaused());
    EXPECT_EQ(run->getPauseLayer(), nullptr);
    EXPECT_TRUE(run->mHud->isVisible());
    advance(1.f);
    EXPECT_GT(run->mTotalDistance, distance);
    // One second after resuming, the node has gone 10 units further. Had the 2 s of the pause been
    // made up for, it would be about 30.
    EXPECT_NEAR(mover->getPositionX(), moved + 10.f, 0.5f);
}

TEST_F(GameSceneHudTest, PIsIgnoredOnceTheRunIsOver)
{
    HudRun* run = HudRun::start();
    // Raised before the death, so that the death leaves the run over for this test; P must then
    // open no pause layer.
    run->mSaveMeOffered = true;
    run->onPlayerDied();
    keyPress(engine::eKeyP);
    EXPECT_EQ(run->getPauseLayer(), nullptr);
}

TEST_F(GameSceneHudTest, TheWarningSignSpringsUpAndGoesExceptInFlight)
{
    HudRun* run = HudRun::start();
    advance(4.5f); // the missions reminder comes and goes
    // The sign is detected by the number of children, so nothing else may come or go between this
    // count and the checks below.
    const std::size_t before = run->mHud->getChildrenCount();
    run->showWarningSign();
    ASSERT_EQ(run->mHud->getChildrenCount(), before + 1);
    advance(1.f);
    EXPECT_EQ(run->mHud->getChildrenCount(), before + 1);
    advance(1.5f);
    EXPECT_EQ(run->mHud->getChildrenCount(), before);

    run->mFlyingItems = true;
    run->showWarningSign();
    EXPECT_EQ(run->mHud->getChildrenCount(), before);
}

TEST_F(GameSceneHudTest, TheRunsMusicFollowsTheStoredSetting)
{
    for (const bool musicOn : {true, false}) {
        api.setMusicOn(musicOn);
        // Both runs share one recorder, so it is emptied before each start to keep the first run's
        // music out of the second count.
        audio().clearCalls();
        HudRun::start();
        step(1.f / 60.f);
        ASSERT_EQ(audio().countCalls("playBackgroundMusic"), musicOn ? 1u : 0u) << musicOn;
        if (musicOn) {
            EXPECT_EQ(audio().callsNamed("playBackgroundMusic")[0].args.front(), "game_loop.ogg");
            // The volume may be set more than once; the last call is the one that stays in force.
            const auto volumes = audio().callsNamed("setBackgroundMusicVolume");
            ASSERT_FALSE(volumes.empty());
            EXPECT_EQ(std::stof(volumes.back().args.front()), 0.4f);
        }
    }
}

// ---------------------------------------------------------------- friends' markers

TEST_F(GameSceneHudTest, FriendsMarkersComeFromTheStoredScoresLowestFirstOnePerScore)
{
    // Six entries give four markers: the one without a user is left out, and the second 120 falls
    // to the first. The text score becomes 0 and so leads the sorted list.
    api.setLastFriendsScoresJsonData(R"({"userId":"me","data":[
        {"score":120,"user":{"id":"11","name":"Ann"}},
        {"score":40,"user":{"id":"12","name":"Bob"}},
        {"score":300,"user":{"id":"13","name":"Cid"}},
        {"score":120,"user":{"id":"14","name":"Dee"}},
        {"score":999},
        {"score":"lots","user":{"id":"15","name":"Eve"}}]})");
    HudRun* run = HudRun::start();
    EXPECT_EQ(markerScores(run), (std::vector<int>{0, 40, 120, 300})) << "a score that is no number counts 0";
    EXPECT_EQ(run->mFacebookPlayers[2].name, "Ann") << "equal scores keep the first friend's marker";
    ASSERT_EQ(run->mNextFriendIndex, 0);
    EXPECT_TRUE(onHud(run, run->mFacebookPlayers[0].node));

    run->updateFriendMarkers(0);
    EXPECT_EQ(run->mNextFriendIndex, 0) << "a friend leaves once the run is past the score";
    run->updateFriendMarkers(1);
    EXPECT_EQ(run->mNextFriendIndex, 1);
    EXPECT_TRUE(onHud(run, run->mFacebookPlayers[1].node));
    // 500 is past the scores 40, 120 and 300 at once, yet the index moves by a single step.
    run->updateFriendMarkers(500);
    EXPECT_EQ(run->mNextFriendIndex, 2) << "one friend per frame";
    advance(1.f);
    EXPECT_FALSE(onHud(run, run->mFacebookPlayers[1].node)) << "the passed marker has gone";
    // Two calls take the index from 2 to 4, the number of markers; the third finds no friend left
    // and must not go beyond it.
    run->updateFriendMarkers(500);
    run->updateFriendMarkers(500);
    run->updateFriendMarkers(500);
    EXPECT_EQ(run->mNextFriendIndex, 4);
}

TEST_F(GameSceneHudTest, NoMarkersInTheTutorialOrFromADocumentThatIsNotTheFriendsScores)
{
    // Each text fails at a different level: empty, malformed, a list at the top, data that is no
    // list, and entries that are no objects. All must end as no markers, with -1 as the index.
    const std::string documents[] = {"", "{not json", "[1,2]", R"({"data":{"score":3}})",
                                     R"({"data":[1,"x",null]})"};
    for (const std::string& document : documents) {
        api.setLastFriendsScoresJsonData(document);
        HudRun* run = HudRun::start();
        EXPECT_TRUE(run->mFacebookPlayers.empty()) << document;
        EXPECT_EQ(run->mNextFriendIndex, -1) << document;
    }
    // The same valid text is used for both runs, so the empty list of the first is due to the
    // tutorial and not to the data.
    api.setLastFriendsScoresJsonData(R"({"data":[{"score":5,"user":{"id":"1","name":"A"}}]})");
    EXPECT_TRUE(HudRun::start(true)->mFacebookPlayers.empty());
    EXPECT_EQ(HudRun::start()->mFacebookPlayers.size(), 1u);
}

} // namespace
