#pragma once

// What the spawner's, the patterns' and the whole-run tests share: a real run on the
// generated assets with the real cow (and, when asked, the farmer and the spawner), and a way
// to play a pattern with scripted presses of the up and down controls.

#include "Classes/actors/Player.h"
#include "Classes/run/GameScene.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

class ItemSequence;

namespace spawntest {

struct RunOptions {
    bool tutorial = false;
    int tutorialStep = 0;
    bool spawner = false; // the run's own spawner lays out the world
    bool farmer = false;  // the run's own farmer
};

// The real run with its insides open to the tests.
class OpenRun : public GameScene {
public:
    explicit OpenRun(const RunOptions& options);
    // A new run in a new engine scene, running on the director; null when it cannot be built.
    static OpenRun* start(const RunOptions& options);

    Player* cow() const { return static_cast<Player*>(mPlayer); }

    using GameScene::addFlyingItem;
    using GameScene::addRegularItem;
    using GameScene::addSpecialItem;
    using GameScene::addTutorialItem;
    using GameScene::destroyAllItems;
    using GameScene::mCoinCount;
    using GameScene::mCoinGapLeft;
    using GameScene::mCoinRowLeft;
    using GameScene::mCurrentPowerUp;
    using GameScene::mCurrentShelter;
    using GameScene::mDailyWord;
    using GameScene::mEnemyNear;
    using GameScene::mFlyingItems;
    using GameScene::mGamesPlayed;
    using GameScene::mGiftsPlaced;
    using GameScene::mItemsLayer;
    using GameScene::mLastCageAnimal;
    using GameScene::mLastColumnHeight;
    using GameScene::mLastColumnTopY;
    using GameScene::mLetterDue;
    using GameScene::mLettersEaten;
    using GameScene::mNextCoinX;
    using GameScene::mNextColumnX;
    using GameScene::mNextGiftDistance;
    using GameScene::mNextSpecialX;
    using GameScene::mObstacleCount;
    using GameScene::mPlayers;
    using GameScene::mPreviousShelter;
    using GameScene::mScrolling;
    using GameScene::mSpawnX;
    using GameScene::mSpecialDue;
    using GameScene::mStopMusicOnExit;
    using GameScene::mTotalDistance;
    using GameScene::mTutorialMode;
    using GameScene::mTutorialStep;
    using GameScene::setCurrentShelter;

    // The difficulty the spawner reads; negative: the run's own curve.
    float difficulty = -1.f;
    float getGameDifficulty() override;
    // The run's own spawner while `spawning` (from the options at the start).
    void updateDynamicItem(float dx) override;
    bool spawning;

protected:
    RunCow* createPlayer() override;
    void addEnemy() override;

private:
    RunOptions mOptions;
};

// A press or release of one of the run's two arrow controls, made when the cow is `at` px
// into the pattern (the distance from the pattern's left edge to the cow's centre).
enum CowControl { eUpPressed, eUpReleased, eDownPressed, eDownReleased };
struct CowMove {
    float at;
    CowControl control;
};

// "up 120-400" and the like, for failure messages.
std::string describe(const std::vector<CowMove>& moves);

struct CourseResult {
    bool survived = false;
    float diedAt = 0.f; // where into the pattern the cow died
    int coinsPlaced = 0;
    int coinsTaken = 0;
    float highestCowY = 0.f;
};

// Each test has the generated assets (or is skipped when they have not been built) on the
// headless director; the generated folder is the only search path while the test runs.
class GeneratedAssetsTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws `pattern` 700 px ahead of the cow on a fresh run without farmer or spawner and
    // plays `moves` until the cow is past the pattern's end (or dead).
    CourseResult playCourse(ItemSequence& pattern, const std::vector<CowMove>& moves);

    // Steps whole frames of 1/60 s.
    void frames(int count) { step(1.f / 60.f, count); }

private:
    std::vector<std::string> mSearchPaths;
};

} // namespace spawntest
