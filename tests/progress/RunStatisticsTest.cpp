/*
 * Checks what closing a run yields and what it leaves in the store. recordRun takes the figures of
 * one run, works out bonus and total score, and adds to the lasting statistics, which the tests
 * read back through GameApi. With Facebook on it also posts a score, seen in the activity's
 * recorded calls. Storing a new high score is a separate step, recordHighScore.
 */
#include "Classes/progress/RunStatistics.h"
#include "Classes/progress/GameApi.h"
#include "tests/progress/RecordingActivity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RunStatisticsTest : public ::testing::Test {
protected:
    static RunStatistics::Run run(int distance, int coins, int animals = 0, bool word = false)
    {
        RunStatistics::Run figures;
        figures.distance = distance;
        figures.coins = coins;
        figures.animalsSaved = animals;
        figures.dailyWordDone = word;
        return figures;
    }

    RecordingActivity activity;
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(RunStatisticsTest, TheHighestAnimalTierReachedGivesItsPoints)
{
    struct Case {
        int animals;
        int points;
    };
    // Pairs sit on both sides of the tier edges: 5 gives 50 and 6 gives 100, 50 gives 250 and 51
    // gives 500. Tiers replace one another and do not add up.
    const Case cases[] = {{0, 0},    {1, 50},   {5, 50},   {6, 100},  {10, 100}, {11, 150},
                          {25, 150}, {26, 250}, {30, 250}, {50, 250}, {51, 500}, {400, 500}};
    for (const Case& c : cases)
        EXPECT_EQ(RunStatistics::animalBonus(c.animals), c.points) << c.animals;
}

TEST_F(RunStatisticsTest, ScoreIsDistancePlusAnimalCoinAndWordBonuses)
{
    struct Case {
        const char* what;
        RunStatistics::Run run;
        int coinsBonusLevel;
        int bonus;
    };
    // Coins count once plus once per bonus level: 100 coins at level 2 give 100 * 3 = 300. The
    // daily word adds 1000. In the mixed case 30 animals give 250 and 40 coins at level 1 give 80,
    // so the bonus is 1330 and the total 250 + 1330 = 1580.
    const Case cases[] = {
        {"coins only", run(1000, 100), 0, 100},
        {"coin bonus level 2", run(1000, 100), 2, 300},
        {"daily word", run(1000, 100, 0, true), 0, 1100},
        {"animals, coins and word", run(250, 40, 30, true), 1, 250 + 80 + 1000},
        {"nothing", run(0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        // Clearing comes before setItemCount, since the bonus level is kept in these same values
        // and would be wiped.
        activity.values.clear();
        api.setItemCount(eItemCoinsBonusUpgrade, c.coinsBonusLevel);
        const RunStatistics::Score score = RunStatistics::recordRun(c.run);
        EXPECT_EQ(score.bonus, c.bonus) << c.what;
        EXPECT_EQ(score.totalScore, c.run.distance + c.bonus) << c.what;
    }
}

TEST_F(RunStatisticsTest, AClosedRunAddsToTheStoredStatistics)
{
    RunStatistics::recordRun(run(700, 30, 4));
    EXPECT_EQ(api.getGamesPlayed(), 1);
    EXPECT_EQ(api.getLongestDistance(), 700);
    EXPECT_EQ(api.getTotalDistance(), 700);
    EXPECT_EQ(api.getAnimalsSaved(), 4);
    // An untouched store gives a balance of 1000, to which the run's 30 coins are added.
    EXPECT_EQ(api.getCoinsBalance(), 1030);

    RunStatistics::recordRun(run(300, 0, 2));
    EXPECT_EQ(api.getGamesPlayed(), 2);
    // The shorter run leaves the longest distance at 700, while the total grows to 1000.
    EXPECT_EQ(api.getLongestDistance(), 700);
    EXPECT_EQ(api.getTotalDistance(), 1000);
    EXPECT_EQ(api.getAnimalsSaved(), 6);
    EXPECT_EQ(api.getCoinsBalance(), 1030);
    // No coins collected: the balance is not even written.
    EXPECT_EQ(activity.values.count("coinsBalance"), 1u);

    RunStatistics::recordRun(run(900, 5));
    EXPECT_EQ(api.getLongestDistance(), 900);
    EXPECT_EQ(api.getTotalDistance(), 1900);
    // The high score is the score screen's to store.
    EXPECT_EQ(api.getHighScore(), 0);
    // Facebook was not switched on here, so closing runs must not reach the platform at all.
    EXPECT_TRUE(activity.platformCalls().empty());
}

TEST_F(RunStatisticsTest, WithFacebookTheBetterOfRunAndHighScoreIsPosted)
{
    struct Case {
        const char* what;
        long storedHighScore;
        RunStatistics::Run run;
        std::vector<std::string> posted;
    };
    // The larger of the run's total score and the stored high score is posted; with no coins,
    // animals or word the total is just the distance. When both are 0, no call is made.
    const Case cases[] = {
        {"new best", 500, run(900, 0), {"facebookPostScore 900"}},
        {"below the best", 500, run(100, 0), {"facebookPostScore 500"}},
        {"equal to the best", 500, run(500, 0), {"facebookPostScore 500"}},
        {"nothing to post", 0, run(0, 0), {}},
    };
    for (const Case& c : cases) {
        activity.values.clear();
        // Drops the post of the previous case. The setters below record store writes again, but
        // platformCalls leaves those out.
        activity.calls.clear();
        api.setUseFacebook(true);
        api.setHighScore(c.storedHighScore);
        RunStatistics::recordRun(c.run);
        EXPECT_EQ(activity.platformCalls(), c.posted) << c.what;
    }
}

TEST_F(RunStatisticsTest, TheHighScoreIsStoredOnlyWhenBeaten)
{
    api.setHighScore(1100);
    // Equalling the stored score does not count as beating it; 1101 is the first value that does.
    EXPECT_FALSE(RunStatistics::recordHighScore(1100));
    EXPECT_EQ(api.getHighScore(), 1100);
    EXPECT_TRUE(RunStatistics::recordHighScore(1101));
    EXPECT_EQ(api.getHighScore(), 1101);
    EXPECT_FALSE(RunStatistics::recordHighScore(0));
}

} // namespace
