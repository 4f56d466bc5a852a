#pragma once

// What the flappy tests share: the flappy game with its insides open, on the generated
// pictures, with a recording activity for the stored values.
#include "Classes/flappy/FlappyPlayer.h"
#include "Classes/flappy/FlappyScene.h"
#include "Classes/run/GameHud.h"
#include "Classes/kit/GameScore.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/run/SpawnerTestRun.h"

#include <memory>

namespace flappytest {

class OpenFlappy : public FlappyScene {
public:
    // A new game in a new engine scene, running on the director (in place of the one running);
    // null when it cannot be built.
    static OpenFlappy* start();

    FlappyPlayer* cow() const { return static_cast<FlappyPlayer*>(mPlayer); }
    engine::Node* getDistanceCounter() const { return mDistanceScore; }
    bool hudShown() const { return mHud && mHud->isVisible(); }
    // The column a spawn step builds now at x, at this many metres.
    void buildColumnAt(float x, int metres);

    using FlappyScene::mGapSlot;
    using GameScene::mBackKeyExits;
    using GameScene::mBonus;
    using GameScene::mCoinsScore;
    using GameScene::mGameOver;
    using GameScene::mItemsLayer;
    using GameScene::mNextSpecialX;
    using GameScene::mPaused;
    using GameScene::mRealH;
    using GameScene::mRunDistance;
    using GameScene::mRunFinished;
    using GameScene::mSceneWidth;
    using GameScene::mScrolling;
    using GameScene::mSpawnX;
    using GameScene::mTotalDistance;
    using GameScene::mTotalScore;

    int scoreScreenExits = 0;

protected:
    void leaveScoreScreen() override
    {
        ++scoreScreenExits;
        FlappyScene::leaveScoreScreen();
    }
};

// The generated assets on the headless director, a recording activity for stored values.
class FlappyTest : public spawntest::GeneratedAssetsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void frames(int count) { step(1.f / 60.f, count); }
    std::unique_ptr<RecordingActivity> mActivity;
};

} // namespace flappytest
