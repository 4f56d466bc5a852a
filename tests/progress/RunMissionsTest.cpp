/*
 * Checks how a run tracks its missions, from the set it takes at the start to the ones it
 * completes and stores. Completion takes two steps: distanceReached or animalSaved reports the
 * mission an event has reached, if there is one, and completeMission then decides whether it was
 * open for this run. The open set is read from GameApi when a RunMissions is built, so tests
 * arrange the passed flags first and construct the run afterwards. The fixture's activity holds
 * those flags in memory.
 */
#include "Classes/progress/RunMissions.h"
#include "Classes/progress/GameApi.h"
#include "tests/progress/RecordingActivity.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Missions = std::vector<GameMission>;

class RunMissionsTest : public ::testing::Test {
protected:
    // Every mission passed except the given ones, so that exactly those are current.
    void openOnly(const Missions& open)
    {
        // Passing everything first and reopening afterwards makes the result independent of what
        // an earlier loop round completed.
        for (int i = 0; i < kGameMissionCount; ++i)
            api.setMissionPassed(static_cast<GameMission>(i), true);
        for (GameMission mission : open)
            api.setMissionPassed(mission, false);
    }

    // Completes what an event reached, as the run does.
    static bool complete(RunMissions& run, std::optional<GameMission> reached)
    {
        // The left side guards the dereference: an event that reached nothing gives an empty
        // optional, and completeMission is then not called.
        return reached && run.completeMission(*reached);
    }

    // Members are built in the order declared, so the activity is installed before GameApi is
    // fetched and used.
    RecordingActivity activity;
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(RunMissionsTest, ARunStartsWithTheCurrentMissionsAndTheLevel)
{
    // With the second mission passed before the run is built, eMissionDeathByObstacle moves up to
    // fill the third place.
    api.setMissionPassed(eMissionUseUdders, true);
    RunMissions run(false);
    EXPECT_EQ(run.getCurrentMissions(),
              (Missions{eMissionRun100Meters, eMissionSavePigs1, eMissionDeathByObstacle}));
    EXPECT_TRUE(run.getCompletedMissions().empty());
    EXPECT_EQ(run.getStartLevel(), 1);
    EXPECT_EQ(run.getNextDistanceMission(), 100);
    EXPECT_EQ(run.getAnimalsSaved(), 0);
}

TEST_F(RunMissionsTest, AnOpenMissionCompletesOnceAndIsStored)
{
    RunMissions run(false);
    EXPECT_TRUE(run.completeMission(eMissionSavePigs1));
    EXPECT_TRUE(api.getMissionPassed(eMissionSavePigs1));
    // The completed mission leaves the run's list and no other takes its place, so two remain.
    EXPECT_EQ(run.getCurrentMissions(), (Missions{eMissionRun100Meters, eMissionUseUdders}));
    EXPECT_EQ(run.getCompletedMissions(), (Missions{eMissionSavePigs1}));

    // A repeat is refused because the mission is no longer among the run's current ones, and the
    // completed list gains no duplicate.
    EXPECT_FALSE(run.completeMission(eMissionSavePigs1));
    EXPECT_EQ(run.getCompletedMissions(), (Missions{eMissionSavePigs1}));
}

// Missions that become current during the run wait for the next one.
TEST_F(RunMissionsTest, OnlyMissionsOpenAtTheStartComplete)
{
    RunMissions run(false);
    ASSERT_TRUE(run.completeMission(eMissionRun100Meters));
    EXPECT_FALSE(run.completeMission(eMissionDeathByObstacle));
    EXPECT_FALSE(api.getMissionPassed(eMissionDeathByObstacle));
    // A number that is not among the run's missions is refused like any other mission that is not
    // open.
    EXPECT_FALSE(run.completeMission(static_cast<GameMission>(55)));

    RunMissions next(false);
    // A new run reads the stored flags afresh: the 100 m mission is gone and the obstacle mission,
    // refused a moment ago, is now open.
    EXPECT_EQ(next.getCurrentMissions(),
              (Missions{eMissionUseUdders, eMissionSavePigs1, eMissionDeathByObstacle}));
    EXPECT_TRUE(next.completeMission(eMissionDeathByObstacle));
}

TEST_F(RunMissionsTest, NothingCompletesInTheTutorial)
{
    RunMissions tutorial(true);
    // These events would complete missions in a normal run: 100 m is the first threshold, and 7 is
    // the pig type, whose first rescue matches eMissionSavePigs1.
    EXPECT_FALSE(complete(tutorial, tutorial.distanceReached(100)));
    EXPECT_FALSE(complete(tutorial, tutorial.animalSaved(7)));
    EXPECT_FALSE(tutorial.completeMission(eMissionUseUdders));
    EXPECT_TRUE(tutorial.getCompletedMissions().empty());
    EXPECT_EQ(tutorial.getCurrentMissions().size(), 3u);
    // rfind gives 0 when a key begins with "mission_", so a mission flag written with either value
    // would fail here.
    for (const auto& entry : activity.values)
        EXPECT_NE(entry.first.rfind("mission_", 0), 0u) << entry.first;
}

// Each distance mission completes when the run's metres first reach its threshold, and the
// check then waits for the next threshold.
TEST_F(RunMissionsTest, DistanceMissionsCompleteAtTheirThresholds)
{
    struct Row {
        int metres;
        GameMission mission;
        // What getNextDistanceMission gives once the threshold is passed. The last row repeats
        // 20000, as there is no higher threshold to wait for.
        int next;
    };
    const Row rows[] = {
        {100, eMissionRun100Meters, 500},       {500, eMissionRun500Meters, 1000},
        {1000, eMissionRun1000Meters, 1500},    {1500, eMissionRun1500Meters, 2000},
        {2000, eMissionRun2000Meters, 2500},    {2500, eMissionRun2500Meters, 3000},
        {3000, eMissionRun3000Meters, 5000},    {5000, eMissionRun5000Meters, 10000},
        {10000, eMissionRun10000Meters, 20000}, {20000, eMissionRun20000Meters, 20000},
    };
    for (const Row& row : rows) {
        // Just this mission is open, so lower thresholds crossed on the way complete nothing but
        // still move the check along. In the 500 row, the run passes 100 m first and completes at
        // 500.
        openOnly({row.mission});
        RunMissions run(false);
        int completedAt = -1;
        // Going ten metres past the threshold would expose a second completion. This matters most
        // at 20000, where the next threshold stays the same while the metres go on rising.
        for (int metres = 0; metres <= row.metres + 10; ++metres) {
            if (complete(run, run.distanceReached(metres))) {
                EXPECT_EQ(completedAt, -1) << row.metres << ": completed twice";
                completedAt = metres;
            }
        }
        EXPECT_EQ(completedAt, row.metres);
        EXPECT_EQ(run.getNextDistanceMission(), row.next) << row.metres;
        EXPECT_TRUE(api.getMissionPassed(row.mission)) << row.metres;
        EXPECT_EQ(run.getCompletedMissions(), (Missions{row.mission})) << row.metres;
    }
}

TEST_F(RunMissionsTest, DistanceChecksFollowTheThresholdsFrameByFrame)
{
    openOnly({eMissionRun100Meters, eMissionRun500Meters, eMissionRun1000Meters});
    RunMissions run(false);
    Missions completed;
    // The end, 1200, lies between the thresholds 1000 and 1500, so three missions complete and
    // 1500 is the one still awaited.
    for (int metres = 0; metres <= 1200; ++metres) {
        if (std::optional<GameMission> reached = run.distanceReached(metres)) {
            if (run.completeMission(*reached)) completed.push_back(*reached);
        }
    }
    EXPECT_EQ(completed, (Missions{eMissionRun100Meters, eMissionRun500Meters, eMissionRun1000Meters}));
    EXPECT_EQ(run.getNextDistanceMission(), 1500);
}

// A jump over several thresholds in one call reaches only the highest.
TEST_F(RunMissionsTest, AJumpOverThresholdsReachesOnlyTheHighest)
{
    openOnly({eMissionRun100Meters, eMissionRun500Meters, eMissionRun1000Meters});
    RunMissions run(false);
    EXPECT_EQ(run.distanceReached(99), std::nullopt);
    // The jump from 99 to 1200 crosses 100, 500 and 1000. The check moves straight on to 1500, so
    // 1400 reports nothing and the two lower missions are not made up for later.
    EXPECT_EQ(run.distanceReached(1200), std::optional<GameMission>(eMissionRun1000Meters));
    EXPECT_EQ(run.getNextDistanceMission(), 1500);
    EXPECT_EQ(run.distanceReached(1400), std::nullopt);
}

// A run whose missions are 0, 1 and 2 that reaches 500 m completes only the 100 m mission.
TEST_F(RunMissionsTest, ADistanceMissionThatWasNotOpenDoesNotComplete)
{
    RunMissions run(false);
    for (int metres = 0; metres <= 600; ++metres)
        complete(run, run.distanceReached(metres));
    EXPECT_EQ(run.getCompletedMissions(), (Missions{eMissionRun100Meters}));
    // The walk to 600 m does cross this threshold, but the 500 m mission was not among the three
    // taken at the start.
    EXPECT_FALSE(api.getMissionPassed(eMissionRun500Meters));
}

// Per kind, the counts that complete a mission: exactly 1, 5, 10, 15, 20 and 50.
TEST_F(RunMissionsTest, AnimalMissionsCompleteAtExactCountsOfTheirKind)
{
    struct Kind {
        int animalType;
        const char* name;
        // Ordered by count, so that missions[step] belongs to counts[step] below.
        GameMission missions[6];
    };
    const Kind kinds[] = {
        {7,
         "pig",
         {eMissionSavePigs1, eMissionSavePigs5, eMissionSavePigs10, eMissionSavePigs15, eMissionSavePigs20,
          eMissionSavePigs50}},
        {4,
         "chicken",
         {eMissionSaveChicken1, eMissionSaveChicken5, eMissionSaveChicken10, eMissionSaveChicken15,
          eMissionSaveChicken20, eMissionSaveChicken50}},
        {5,
         "duck",
         {eMissionSaveDuck1, eMissionSaveDuck5, eMissionSaveDuck10, eMissionSaveDuck15, eMissionSaveDuck20,
          eMissionSaveDuck50}},
        {8,
         "sheep",
         {eMissionSaveSheep1, eMissionSaveSheep5, eMissionSaveSheep10, eMissionSaveSheep15,
          eMissionSaveSheep20, eMissionSaveSheep50}},
        {6,
         "squirrel",
         {eMissionSaveSquirrel1, eMissionSaveSquirrel5, eMissionSaveSquirrel10, eMissionSaveSquirrel15,
          eMissionSaveSquirrel20, eMissionSaveSquirrel50}},
        {3,
         "calf",
         {eMissionSaveCalf1, eMissionSaveCalf5, eMissionSaveCalf10, eMissionSaveCalf15, eMissionSaveCalf20,
          eMissionSaveCalf50}},
    };
    const int counts[] = {1, 5, 10, 15, 20, 50};
    for (const Kind& kind : kinds) {
        for (int step = 0; step < 6; ++step) {
            const GameMission mission = kind.missions[step];
            // Reopens one mission for the new run; the mission completed in the round before is
            // set back to passed.
            openOnly({mission});
            RunMissions run(false);
            // Running to 60 goes beyond the largest count, 50, so a completion that came late or
            // came again would show.
            for (int saved = 1; saved <= 60; ++saved) {
                const bool completed = complete(run, run.animalSaved(kind.animalType));
                // With step 1 the open mission needs 5 animals: the call must give true at the
                // fifth rescue and false at the other 59, including 1, 10 and the other counts
                // whose missions are closed.
                EXPECT_EQ(completed, saved == counts[step]) << kind.name << " " << saved;
                // Saving other kinds in between counts only in the total.
                run.animalSaved(kind.animalType == 7 ? 8 : 7);
            }
            EXPECT_EQ(run.getAnimalsSaved(kind.animalType), 60) << kind.name;
            // The total covers 60 of this kind and the 60 of another kind saved in between.
            EXPECT_EQ(run.getAnimalsSaved(), 120) << kind.name;
            EXPECT_TRUE(api.getMissionPassed(mission)) << kind.name;
            EXPECT_EQ(run.getCompletedMissions(), (Missions{mission})) << kind.name;
        }
    }
}

TEST_F(RunMissionsTest, TheSixthPigCompletesNothing)
{
    openOnly({eMissionSavePigs5, eMissionSavePigs10});
    RunMissions run(false);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(complete(run, run.animalSaved(7)));
    EXPECT_TRUE(complete(run, run.animalSaved(7)));
    // Counts must match exactly: five was the hit, and six reports nothing although the mission
    // for ten is still open.
    EXPECT_EQ(run.animalSaved(7), std::nullopt);
    EXPECT_EQ(run.getCompletedMissions(), (Missions{eMissionSavePigs5}));
}

TEST_F(RunMissionsTest, PlainAnimalsTheCowAndTheBullCountOnlyInTheTotal)
{
    RunMissions run(false);
    // Types 3 to 8 have counts of their own; 2 and 9 lie just outside that range, and a negative
    // type must be harmless to the counts too.
    for (int type : {0, 1, 2, 9, -4})
        EXPECT_EQ(run.animalSaved(type), std::nullopt) << type;
    EXPECT_EQ(run.getAnimalsSaved(), 5);
    for (int type = 3; type <= 8; ++type)
        EXPECT_EQ(run.getAnimalsSaved(type), 0) << type;
    // Type 2 was saved once above, yet asking for its own count gives 0 because none is kept.
    EXPECT_EQ(run.getAnimalsSaved(2), 0);
}

TEST_F(RunMissionsTest, TheLevelHasRisenOnceThreeMoreMissionsArePassed)
{
    RunMissions run(false);
    ASSERT_TRUE(run.completeMission(eMissionRun100Meters));
    ASSERT_TRUE(run.completeMission(eMissionUseUdders));
    // Two passed missions are not enough; the third lifts the level from 1 to 2.
    EXPECT_FALSE(run.hasLevelRisen());
    ASSERT_TRUE(run.completeMission(eMissionSavePigs1));
    EXPECT_TRUE(run.hasLevelRisen());
    // The start level keeps its value from construction, while GameApi already gives the new
    // level; the rise is the difference between them.
    EXPECT_EQ(run.getStartLevel(), 1);
    EXPECT_EQ(api.getCurrentLevel(), 2);
}

} // namespace
