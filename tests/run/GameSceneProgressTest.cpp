/*
 * Tests how a run records progress: missions, the daily word, the statistics at its close and the
 * start event. ProgressRun replaces two announcement methods with lists, so a test reads what was
 * announced, and in what order, without a display. Stored progress sits in the shared GameApi, so
 * tests set missions, words and upgrades there before ProgressRun::start and afterwards compare
 * the run's members with what GameApi holds.
 */
#include "Classes/progress/GameApi.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runtest;

namespace {

using Missions = std::vector<GameMission>;

// The run with its announcements recorded.
class ProgressRun : public TestRun {
public:
    explicit ProgressRun(bool tutorial) : TestRun(false, tutorial) {}

    // A new run in a new engine scene, running on the director.
    static ProgressRun* start(bool tutorial = false)
    {
        return startOnDirector(new ProgressRun(tutorial), &sceneWithRun);
    }

    using GameScene::checkForDistanceMissionCompletion;
    using GameScene::mBonus;
    using GameScene::mDailyWord;
    using GameScene::mDailyWordDone;
    using GameScene::mLetterDue;
    using GameScene::mLettersEaten;
    using GameScene::mRunCoins;
    using GameScene::mRunDistance;
    using GameScene::mTotalScore;

    // Keeps the announcements in the order they came, so a mission announced twice would show up
    // as a second entry.
    Missions announced;
    std::vector<int> wordBanners; // letters eaten when the word's banner was asked for

protected:
    void showMissionCompleted(GameMission mission) override { announced.push_back(mission); }
    void showDailyWord(float) override { wordBanners.push_back(mLettersEaten); }
};

// A freed animal of a chosen kind.
class Animal : public TestRunner {
public:
    explicit Animal(int type) : mType(type) {}
    int getAnimalType() override { return mType; }

private:
    int mType;
};

class GameSceneProgressTest : public RunTest {
protected:
    // Every mission passed except the given ones.
    void openOnly(const Missions& open)
    {
        // Passed flags are stored in GameApi, so both states are written outright: everything is
        // closed first, then the given missions are reopened. Call it before start, since a run
        // works with the missions that are current for it.
        for (int i = 0; i < kGameMissionCount; ++i)
            api.setMissionPassed(static_cast<GameMission>(i), true);
        for (GameMission mission : open)
            api.setMissionPassed(mission, false);
    }

    // Members are built in this order, so the recording activity exists before the shared GameApi
    // is asked for.
    RecordingActivity activity;
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(GameSceneProgressTest, SavedAnimalsCompleteTheMissionOfTheirKindOnce)
{
    openOnly({eMissionSavePigs1, eMissionSaveChicken1, eMissionSaveSheep5});
    ProgressRun* run = ProgressRun::start();
    Animal pig(eAnimalPig), chicken(eAnimalChicken), sheep(eAnimalSheep), bull(eAnimalBull);
    run->animalWasSaved(&pig);
    run->animalWasSaved(&pig);
    run->animalWasSaved(&bull);
    run->animalWasSaved(nullptr);
    for (int i = 0; i < 5; ++i)
        run->animalWasSaved(&sheep);
    run->animalWasSaved(&chicken);
    // The order of completion counts, not the order given to openOnly: the first pig, the fifth
    // sheep, then the chicken.
    EXPECT_EQ(run->announced, (Missions{eMissionSavePigs1, eMissionSaveSheep5, eMissionSaveChicken1}));
    EXPECT_EQ(run->getRunMissions().getCompletedMissions(), run->announced);
    EXPECT_TRUE(run->getRunMissions().getCurrentMissions().empty());
    // 2 pigs, 1 bull, 5 sheep and 1 chicken make 9; the null animal is not counted.
    EXPECT_EQ(run->getRunMissions().getAnimalsSaved(), 9);
    EXPECT_TRUE(api.getMissionPassed(eMissionSaveSheep5));
}

TEST_F(GameSceneProgressTest, EachCauseOfDeathCompletesItsMission)
{
    struct Case {
        DeathReason reason;
        GameMission mission;
    };
    const Case cases[] = {{eDeathByFarmer, eMissionDeathByFarmer},
                          {eDeathByWindmill, eMissionDeathByWindmill},
                          {eDeathByObstacle, eMissionDeathByObstacle}};
    for (const Case& c : cases) {
        // The round before left its mission passed in GameApi, so the three are opened again and a
        // new run is started for each cause.
        openOnly({eMissionDeathByFarmer, eMissionDeathByWindmill, eMissionDeathByObstacle});
        ProgressRun* run = ProgressRun::start();
        run->beforeDeathAnimation(c.reason);
        EXPECT_EQ(run->announced, Missions{c.mission}) << c.reason;
        run->beforeDeathAnimation(c.reason);
        EXPECT_EQ(run->announced, Missions{c.mission}) << c.reason;
        EXPECT_TRUE(api.getMissionPassed(c.mission)) << c.reason;
    }
    // The flappy mode's crash is no mission.
    ProgressRun* run = ProgressRun::start();
    // The farmer and windmill missions are still open from the last round, so the empty list is
    // not for want of a death mission to complete.
    run->beforeDeathAnimation(eDeathByCrash);
    EXPECT_TRUE(run->announced.empty());
}

TEST_F(GameSceneProgressTest, TheFramesDistanceCompletesTheDistanceMissions)
{
    openOnly({eMissionRun100Meters, eMissionRun500Meters});
    ProgressRun* run = ProgressRun::start();
    // From 100 to 700 there are 601 calls at or past the first mark, yet its mission is announced
    // once.
    for (int metres = 0; metres <= 700; ++metres)
        run->checkForDistanceMissionCompletion(metres);
    EXPECT_EQ(run->announced, (Missions{eMissionRun100Meters, eMissionRun500Meters}));
}

TEST_F(GameSceneProgressTest, PowerUpMissionsCompleteOnceThroughCompleteAndRemoveMission)
{
    // Nothing is opened here, so the run has the starting missions: 100 metres, the udders and the
    // first pig.
    ProgressRun* run = ProgressRun::start();
    run->completeAndRemoveMission(eMissionUseUdders);
    run->completeAndRemoveMission(eMissionUseUdders);
    run->completeAndRemoveMission(eMissionUseBoost); // not current in this run
    EXPECT_EQ(run->announced, Missions{eMissionUseUdders});
    EXPECT_FALSE(api.getMissionPassed(eMissionUseBoost));
}

TEST_F(GameSceneProgressTest, TheTutorialCompletesNothing)
{
    ProgressRun* run = ProgressRun::start(true);
    Animal pig(eAnimalPig);
    // The pig, the 150 metres and the udders each fit a mission that is current, so outside the
    // tutorial these calls would complete all three.
    run->animalWasSaved(&pig);
    run->beforeDeathAnimation(eDeathByObstacle);
    run->checkForDistanceMissionCompletion(150);
    run->completeAndRemoveMission(eMissionUseUdders);
    EXPECT_TRUE(run->announced.empty());
    EXPECT_EQ(api.getCurrentMissions(),
              (Missions{eMissionRun100Meters, eMissionUseUdders, eMissionSavePigs1}));
}

TEST_F(GameSceneProgressTest, EatingTheLastLetterCompletesTheDailyWordOnce)
{
    api.setDailyWord("COW");
    ProgressRun* run = ProgressRun::start();
    ASSERT_EQ(run->mDailyWord, "COW");
    api.setDailyWord("HEN"); // a new word arriving during the run waits for the next run
    run->eatLetter('C');
    run->eatLetter('O');
    EXPECT_FALSE(run->mDailyWordDone);
    EXPECT_EQ(api.getDailyWord(), "HEN");
    EXPECT_TRUE(run->mLetterDue);

    // Cleared by hand so that the check after the last letter shows it was set again.
    run->mLetterDue = false;
    run->eatLetter('W');
    EXPECT_TRUE(run->mDailyWordDone);
    EXPECT_EQ(api.getDailyWord(), "");
    EXPECT_TRUE(run->mLetterDue);
    EXPECT_EQ(run->wordBanners, (std::vector<int>{1, 2, 3}));

    // Nothing more comes of letters past the end.
    api.setDailyWord("PIG");
    // The count goes on to 4, past the three letters of the run's word, without touching the new
    // word.
    run->eatLetter('X');
    EXPECT_EQ(api.getDailyWord(), "PIG");
    EXPECT_EQ(run->mLettersEaten, 4);
}

TEST_F(GameSceneProgressTest, AMissedLetterIsOfferedAgainAndAnEmptyWordIsNeverCompleted)
{
    ProgressRun* run = ProgressRun::start();
    EXPECT_EQ(run->mDailyWord, "");
    run->missedLetter('C');
    EXPECT_TRUE(run->mLetterDue);
    EXPECT_EQ(run->mLettersEaten, 0);
    run->eatLetter('C');
    EXPECT_FALSE(run->mDailyWordDone);
}

TEST_F(GameSceneProgressTest, TheClosedRunsStatisticsAndScore)
{
    api.setItemCount(eItemCoinsBonusUpgrade, 2);
    api.setDailyWord("OX");
    ProgressRun* run = ProgressRun::start();
    // 64 units make a metre: 1000.5 x 64 is 64032 units, and the half metre is dropped from the
    // result.
    run->mTotalDistance = 1000.5 * 64.0;
    run->increaseCoins(100);
    Animal duck(eAnimalDuck);
    for (int i = 0; i < 6; ++i)
        run->animalWasSaved(&duck);
    run->eatLetter('O');
    run->eatLetter('X');

    run->updateGameStats();
    EXPECT_EQ(run->mRunDistance, 1000);
    EXPECT_EQ(run->mRunCoins, 100);
    // 100 + 300 + 1000 is a bonus of 1400, and with the 1000 metres the score is 2400. The balance
    // of 1100 expected below matches the bonus without its 300.
    EXPECT_EQ(run->mBonus, 100 + 3 * 100 + 1000);
    EXPECT_EQ(run->mTotalScore, 1000 + 1400);
    EXPECT_EQ(api.getGamesPlayed(), 1);
    EXPECT_EQ(api.getLongestDistance(), 1000);
    EXPECT_EQ(api.getTotalDistance(), 1000);
    EXPECT_EQ(api.getAnimalsSaved(), 6);
    EXPECT_EQ(api.getCoinsBalance(), 1100);
}

TEST_F(GameSceneProgressTest, ARunStartsThePlayGameEvent)
{
    ProgressRun::start();
    // The whole list is compared, so any other platform call made while starting would fail the
    // test too.
    EXPECT_EQ(activity.platformCalls(), std::vector<std::string>{"logEventStart playGame"});
}

} // namespace
