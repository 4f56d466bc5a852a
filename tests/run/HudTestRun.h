#pragma once

#include "Classes/progress/GameApi.h"
#include "Classes/run/GameScene.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/run/RunTestSupport.h"

#include <string>
#include <vector>

namespace runtest {

// The run with the HUD, pause and end-of-run members open to the tests and the screens it
// shows recorded. Its cow is the real one where the pictures allow, else none.
class HudRun : public GameScene {
public:
    explicit HudRun(bool tutorial = false, int step = 0) : GameScene(tutorial, step) {}

    // A new run in a new engine scene, running on the director.
    static HudRun* start(bool tutorial = false, int step = 0)
    {
        return startOnDirector(new HudRun(tutorial, step), &sceneWithRun);
    }

    using GameScene::completeAndRemoveMission;
    using GameScene::mBanners;
    using GameScene::mCoinsScore;
    using GameScene::mDailyWord;
    using GameScene::mLetterDue;
    using GameScene::mLettersEaten;
    using GameScene::mMissionBox;
    using GameScene::mMissionFlashShowing;
    using GameScene::mWordBox;
    using GameScene::mFacebookPlayers;
    using GameScene::mFlyingItems;
    using GameScene::mHud;
    using GameScene::mHudPaused;
    using GameScene::mItemsLayer;
    using GameScene::mMeterFlash;
    using GameScene::mMeterFlashScore;
    using GameScene::mMeterFlashShowing;
    using GameScene::mNextFriendIndex;
    using GameScene::mPausedAll;
    using GameScene::mSaveMeOffered;
    using GameScene::mTotalDistance;
    using GameScene::mWordFlashShowing;
    using GameScene::showDailyWord;
    using GameScene::updateDistanceFlach;
    using GameScene::updateFriendMarkers;

    std::vector<std::string> screens;

protected:
    void addEnemy() override {}
    void showMissionsEndGameMenu() override
    {
        screens.push_back("missions");
        GameScene::showMissionsEndGameMenu();
    }
    void showEndLevelMenu() override
    {
        screens.push_back("level");
        GameScene::showEndLevelMenu();
    }
    void showEndGameMenu() override
    {
        screens.push_back("score");
        GameScene::showEndGameMenu();
    }
};

// The frames of the HUD and the end screens, on top of the run's atlases.
inline void addHudFrames()
{
    const struct {
        const char* name;
        float width, height;
    } frames[] = {
        {"btn_arrow.png", 100, 100},      {"pause.png", 60, 60},         {"meter_flach.png", 260, 70},
        {"dialog_box.png", 120, 120},     {"warning.png", 120, 100},     {"save_me.png", 150, 150},
        {"power_up_counter.png", 30, 30}, {"score_title.png", 400, 140}, {"sub_flach.png", 380, 36},
        {"share_btn.png", 160, 70},       {"store_btn.png", 160, 70},    {"replay_btn.png", 160, 70},
        {"get_more_coins.png", 120, 70},  {"back_btn.png", 70, 70},      {"high_score.png", 120, 100},
        {"missionlogo.png", 200, 60},     {"marked.png", 30, 30},        {"badgeholder.png", 200, 200},
        {"shine_effect.png", 200, 200},   {"star.png", 32, 32},          {"cow_avatar.png", 100, 100},
        {"avatar_border.png", 90, 90},    {"yes_btn.png", 100, 50},      {"no_btn.png", 100, 50},
        {"get_now_btn.png", 100, 50},
    };
    for (const auto& frame : frames)
        addFrame(frame.name, frame.width, frame.height);
}

// The headless director, the run's atlases and the HUD's frames, the game's fonts where the
// build made them, and stored values in memory.
class HudTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        addHudFrames();
        mSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
#ifdef HOPLARK_GAME_TEST_ASSETS
        engine::FileUtils::getInstance().addSearchPath(HOPLARK_GAME_TEST_ASSETS);
#endif
    }
    void TearDown() override
    {
        RunTest::TearDown();
        engine::FileUtils::getInstance().setSearchPaths(mSearchPaths);
    }

    std::vector<std::string> mSearchPaths;

    RecordingActivity activity;
    GameApi& api = *GameApi::sharedGameApi();
};

} // namespace runtest
