// The tutorial played through by the real cow on the generated pictures: its ten steps come
// in order with their texts and exercises, and the last one hands over to a normal run with
// the tutorial switched off; a death repeats the step that was being shown.
#include "Classes/level/Lifter.h"
#include "Classes/level/ObstacleKinds.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/TutorialScript.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/run/SpawnerTestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using namespace spawntest;

namespace {

// Reads the tutorial state of any run, the one the tutorial hands over to included.
struct RunState : GameScene {
    static bool tutorial(GameScene* run) { return run->*(&RunState::mTutorialMode); }
    static int step(GameScene* run) { return run->*(&RunState::mTutorialStep); }
    static bool stopsMusicOnExit(GameScene* run) { return run->*(&RunState::mStopMusicOnExit); }
};

GameScene* runOf(engine::Scene* scene)
{
    if (!scene) return nullptr;
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    for (engine::Node* child : scene->getChildren())
        if (auto* run = dynamic_cast<GameScene*>(child)) return run;
    return nullptr;
}

const std::vector<std::string> kTexts = {
    "Welcome to Hoplark",
    "Press the UP button to Jump",
    "Good!",
    "Press and hold the DOWN button to slide",
    "Great!",
    "Press twice on the UP button\nto double jump",
    "Nice!",
    "Press the boost power up\nto break the obstacles",
    "Wow!",
    "Now let's start playing!",
};

// Where the script puts each step's content, from the first special position 880 on: step k
// at x_k, its exercise 500 (the hay wall 1500) further on.
const float kStepX[] = {880, 2380, 4220, 5720, 8380, 9880, 11720, 13220, 15920, 17920, 19420};

// A control held from `at` to `until`, measured from an exercise's left edge to the cow.
struct Press {
    float at;
    float until;
    enum { eUp, eDown, eBreak } control;
};
struct Exercise {
    float left;
    std::vector<Press> presses;
};

class TutorialTest : public GeneratedAssetsTest {
protected:
    void SetUp() override
    {
        GeneratedAssetsTest::SetUp();
        if (IsSkipped()) return;
        mActivity = std::make_unique<RecordingActivity>();
        GameApi::sharedGameApi()->setShowTutorial(true);
    }
    void TearDown() override
    {
        GeneratedAssetsTest::TearDown();
        mActivity.reset();
    }

    OpenRun* startTutorial(int step)
    {
        RunOptions options;
        options.tutorial = true;
        options.tutorialStep = step;
        options.spawner = true;
        OpenRun* run = OpenRun::start(options);
        if (run) run->retain(); // looked at after its scene has gone
        return run;
    }

    // Texts put on the HUD since the last look, in order.
    void collectTexts(OpenRun* run, std::vector<std::string>& texts)
    {
        std::set<engine::Node*> shown;
        for (engine::Node* child : run->getGameHud()->getChildren()) {
            auto* label = dynamic_cast<engine::LabelBMFont*>(child);
            if (!label) continue;
            shown.insert(label);
            if (mShown.count(label)) continue;
            texts.push_back(label->getString());
            EXPECT_FLOAT_EQ(label->getPositionX(), 400.f);
            EXPECT_FLOAT_EQ(label->getPositionY(), run->getRealH() - 200.f);
        }
        mShown.swap(shown);
    }

    std::unique_ptr<RecordingActivity> mActivity;
    std::set<engine::Node*> mShown; // the labels on the HUD at the last look
};

TEST_F(TutorialTest, TenStepsInOrderThenANormalRunWithTheTutorialOff)
{
    OpenRun* run = startTutorial(0);
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->cow(), nullptr);
    engine::Scene* tutorialScene = engine::Director::getInstance()->getRunningScene();

    // What clears each exercise; the hay wall needs the boost: its button, shown by the step,
    // is pressed as its text goes, and the boost lasts through the wall.
    const std::vector<Exercise> exercises = {
        {kStepX[1] + 500.f, {{-188, 62, Press::eUp}}},
        {kStepX[3] + 500.f, {{109, 909, Press::eDown}}},
        {kStepX[5] + 500.f, {{-322, -175, Press::eUp}, {-169, 56, Press::eUp}}},
        {kStepX[7] + 1500.f, {{-1800, 800, Press::eBreak}}},
    };
    struct Timed {
        float x;
        bool press;
        int control;
    };
    std::vector<Timed> timeline;
    for (const Exercise& e : exercises)
        for (const Press& p : e.presses) {
            timeline.push_back({e.left + p.at, true, p.control});
            timeline.push_back({e.left + p.until, false, p.control});
        }
    std::stable_sort(timeline.begin(), timeline.end(),
                     [](const Timed& a, const Timed& b) { return a.x < b.x; });

    std::vector<std::string> texts;
    std::vector<float> stepX;
    int step = RunState::step(run);
    std::size_t next = 0;
    bool boostShown = false;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        if (engine::Director::getInstance()->getRunningScene() != tutorialScene) break;
        const float cowX = 266.f - run->getItemsLayer()->getPositionX();
        while (next < timeline.size() && timeline[next].x <= cowX) {
            const Timed& t = timeline[next++];
            if (t.control == Press::eUp)
                t.press ? run->menuUpPressed(nullptr) : run->menuUpReleased(nullptr);
            else if (t.control == Press::eDown)
                t.press ? run->menuDownPressed(nullptr) : run->menuDownReleased(nullptr);
            else if (t.press)
                run->getPowerUpItem(ePowerUpBoost)->activate();
        }
        frames(1);
        ASSERT_FALSE(run->cow()->isDead()) << "at x " << cowX << ", step " << RunState::step(run);
        collectTexts(run, texts);
        if (RunState::step(run) != step) {
            step = RunState::step(run);
            stepX.push_back(run->mNextSpecialX);
            if (step == TutorialScript::kBoostStep + 1) boostShown = run->mCurrentPowerUp == ePowerUpBoost;
        }
    }
    EXPECT_EQ(texts, kTexts);
    EXPECT_TRUE(boostShown);
    // Each step moved the next special position as its script says (the world moves back by
    // 16384 once on the way).
    ASSERT_EQ(stepX.size(), 11u);
    for (std::size_t k = 0; k + 1 < stepX.size(); ++k) {
        const float expected = kStepX[k + 1];
        EXPECT_TRUE(stepX[k] == expected || stepX[k] == expected - 16384.f) << "after step " << k;
    }

    // The last step handed over: the tutorial is off for good and the music carries on.
    EXPECT_FALSE(run->mTutorialMode);
    EXPECT_FALSE(RunState::stopsMusicOnExit(run));
    EXPECT_FALSE(GameApi::sharedGameApi()->getShowTutorial());
    const std::vector<std::string> calls = mActivity->platformCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "logEvent CompletedTutorial"), 1);

    // Through a 1 s fade into a new run without the tutorial.
    engine::Scene* handedTo = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(handedTo, tutorialScene);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(handedTo), nullptr);
    GameScene* normal = runOf(handedTo);
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(normal, static_cast<GameScene*>(run));
    EXPECT_FALSE(RunState::tutorial(normal));
    frames(70);
    EXPECT_EQ(runOf(engine::Director::getInstance()->getRunningScene()), normal);
    run->release();
}

TEST_F(TutorialTest, EachExerciseStandsWhereItsStepPutsIt)
{
    OpenRun* run = startTutorial(0);
    ASSERT_NE(run, nullptr);
    run->mScrolling = false;
    // The steps one after the other, each when the spawn front reaches it.
    for (int k = 0; k <= 7; ++k) {
        run->mSpawnX = run->mNextSpecialX;
        run->updateDynamicItem(0.f);
    }
    int hay = 0, stones = 0, lifters = 0;
    float hayLeft = 1e9f, stoneLeft = 1e9f, lifterLeft = 1e9f, wallLeft = 1e9f;
    for (engine::Node* child : run->getItemsLayer()->getChildren()) {
        const float left = child->getPositionX();
        if (auto* bale = dynamic_cast<Hay*>(child)) {
            ++hay;
            const float x = left - bale->getHalfWidth();
            if (x < kStepX[3]) hayLeft = std::min(hayLeft, x);
            if (x > kStepX[7]) wallLeft = std::min(wallLeft, x);
        } else if (auto* stone = dynamic_cast<Stone*>(child)) {
            ++stones;
            stoneLeft = std::min(stoneLeft, left - stone->getHalfWidth());
        } else if (auto* lifter = dynamic_cast<Lifter*>(child)) {
            ++lifters;
            lifterLeft =
                std::min(lifterLeft, left - lifter->getLeftPost()->getContentSize().width / 2.f - 100.f);
        }
    }
    EXPECT_EQ(hay, 1 + 16 + 27);
    EXPECT_EQ(stones, 3);
    EXPECT_EQ(lifters, 1);
    EXPECT_FLOAT_EQ(hayLeft, kStepX[1] + 500.f);
    EXPECT_FLOAT_EQ(lifterLeft, kStepX[3] + 500.f);
    EXPECT_FLOAT_EQ(stoneLeft, kStepX[5] + 500.f);
    EXPECT_FLOAT_EQ(wallLeft, kStepX[7] + 1500.f);
    EXPECT_EQ(run->mCurrentPowerUp, ePowerUpBoost);
    EXPECT_TRUE(run->mSpecialDue) << "the tutorial goes on from special position to special position";
    run->release();
}

TEST_F(TutorialTest, ADeathRepeatsTheStepThatWasShown)
{
    struct Case {
        int startStep;
        int stepsPlaced;
        int repeated;
    };
    // Dying before any step starts again at step 0; otherwise the last placed step repeats.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 0}, Case{3, 1, 3}, Case{5, 2, 6}}) {
        SCOPED_TRACE("from step " + std::to_string(c.startStep) + ", " + std::to_string(c.stepsPlaced) +
                     " placed");
        OpenRun* run = startTutorial(c.startStep);
        ASSERT_NE(run, nullptr);
        run->mScrolling = false;
        for (int k = 0; k < c.stepsPlaced; ++k) {
            run->mSpawnX = run->mNextSpecialX;
            run->updateDynamicItem(0.f);
        }
        engine::Scene* before = engine::Director::getInstance()->getRunningScene();
        run->cow()->die(eDeathByObstacle);
        // The death animation ends the run; the next run takes over through a fade.
        for (int frame = 0; frame < 4 * 60 && engine::Director::getInstance()->getRunningScene() == before;
             ++frame)
            frames(1);
        GameScene* again = runOf(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(again, nullptr);
        ASSERT_NE(again, static_cast<GameScene*>(run));
        EXPECT_TRUE(RunState::tutorial(again));
        EXPECT_EQ(RunState::step(again), c.repeated);
        EXPECT_FALSE(RunState::stopsMusicOnExit(run));
        EXPECT_TRUE(GameApi::sharedGameApi()->getShowTutorial());
        run->release();
        frames(70);
    }
}

} // namespace
