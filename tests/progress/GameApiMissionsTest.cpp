/*
 * Checks the mission list, the pass flags and what GameApi derives from them: the current
 * missions, the level and the numbered text shown to the player. No list of current missions is
 * kept anywhere; it and the level follow from the stored flags each time they are asked for. Tests
 * therefore set flags, through GameApi or directly in the activity's values, and then compare the
 * results. The enumerator names are part of the stored keys, so they are checked as strictly as
 * the texts.
 */
#include "Classes/progress/GameApi.h"
#include "Classes/progress/MissionList.h"
#include "tests/progress/RecordingActivity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GameApiMissionsTest : public ::testing::Test {
protected:
    // Stores missions first..last (inclusive) as passed, straight into the store.
    void passMissions(int first, int last)
    {
        // The key is "mission_" plus the enumerator name and the text must be exactly "true", the
        // form getMissionPassed accepts. Both ends are included: passMissions(53, 53) passes one
        // mission.
        for (int i = first; i <= last; ++i)
            activity.values["mission_" + api.getMissionEnumName(static_cast<GameMission>(i))] = "true";
    }

    RecordingActivity activity;
    GameApi& api = *GameApi::sharedGameApi();
};

using Missions = std::vector<GameMission>;

// The stored names and the texts of the whole list, in order.
TEST_F(GameApiMissionsTest, EveryMissionHasItsEnumeratorNameAndDescription)
{
    // A row's position is the mission's numeric value, so a mission inserted in the middle shifts
    // all later rows. The first column also forms the stored key: renaming an enumerator would
    // make the progress already saved under the old name unreadable.
    const char* const expected[kGameMissionCount][2] = {
        {"eMissionRun100Meters", "Run 100 meters"},
        {"eMissionUseUdders", "Use the Udders power-up"},
        {"eMissionSavePigs1", "Save one pig"},
        {"eMissionDeathByObstacle", "Death by obstacle"},
        {"eMissionRun500Meters", "Run 500 meters"},
        {"eMissionUseBoost", "Use the Boost power-up"},
        {"eMissionSavePigs5", "Save 5 pigs"},
        {"eMissionRun1000Meters", "Run 1000 meters"},
        {"eMissionUseMagnet", "Use the Magnet power-up"},
        {"eMissionSaveChicken1", "Save one chicken"},
        {"eMissionDeathByFarmer", "Death by farmer"},
        {"eMissionRun1500Meters", "Run 1500 meters"},
        {"eMissionUseBomb", "Use the Bomb power-up"},
        {"eMissionSaveChicken5", "Save 5 chickens"},
        {"eMissionRun2000Meters", "Run 2000 meters"},
        {"eMissionUseShield", "Use the Shield power-up"},
        {"eMissionSaveSheep1", "Save one sheep"},
        {"eMissionRun2500Meters", "Run 2500 meters"},
        {"eMissionUseBull", "Use the Bull power-up"},
        {"eMissionRun3000Meters", "Run 3000 meters"},
        {"eMissionSavePigs10", "Save 10 pigs"},
        {"eMissionSavePigs15", "Save 15 pigs"},
        {"eMissionSavePigs20", "Save 20 pigs"},
        {"eMissionDeathByWindmill", "Death by windmill"},
        {"eMissionSaveSheep5", "Save 5 sheep"},
        {"eMissionSaveChicken10", "Save 10 chickens"},
        {"eMissionSaveDuck1", "Save one duck"},
        {"eMissionSaveChicken15", "Save 15 chickens"},
        {"eMissionSaveSheep10", "Save 10 sheep"},
        {"eMissionSaveDuck5", "Save 5 ducks"},
        {"eMissionSaveChicken20", "Save 20 chickens"},
        {"eMissionSaveSheep15", "Save 15 sheep"},
        {"eMissionSaveDuck10", "Save 10 ducks"},
        {"eMissionSaveSheep20", "Save 20 sheep"},
        {"eMissionSaveDuck15", "Save 15 ducks"},
        {"eMissionSaveSquirrel1", "Save one squirrel"},
        {"eMissionSaveCalf1", "Save one calf"},
        {"eMissionSaveDuck20", "Save 20 ducks"},
        {"eMissionSaveSquirrel5", "Save 5 squirrels"},
        {"eMissionSaveCalf5", "Save 5 calves"},
        {"eMissionSaveSquirrel10", "Save 10 squirrels"},
        {"eMissionSaveCalf10", "Save 10 calves"},
        {"eMissionSaveSquirrel15", "Save 15 squirrels"},
        {"eMissionSaveCalf15", "Save 15 calves"},
        {"eMissionSaveSquirrel20", "Save 20 squirrels"},
        {"eMissionSaveCalf20", "Save 20 calves"},
        {"eMissionRun5000Meters", "Run 5000 meters"},
        {"eMissionSavePigs50", "Save 50 pigs"},
        {"eMissionSaveChicken50", "Save 50 chickens"},
        {"eMissionRun10000Meters", "Run 10000 meters"},
        {"eMissionSaveDuck50", "Save 50 ducks"},
        {"eMissionSaveSheep50", "Save 50 sheep"},
        {"eMissionSaveSquirrel50", "Save 50 squirrels"},
        {"eMissionRun20000Meters", "Run 20000 meters"},
        {"eMissionSaveCalf50", "Save 50 calves"},
    };
    for (int i = 0; i < kGameMissionCount; ++i) {
        const GameMission mission = static_cast<GameMission>(i);
        EXPECT_EQ(api.getMissionEnumName(mission), expected[i][0]) << i;
        EXPECT_EQ(api.getMissionDescription(mission), expected[i][1]) << i;
    }
    // Pins the last value: the list runs from 0 to 54, which makes 55 missions.
    EXPECT_EQ(eMissionSaveCalf50, 54);
}

TEST_F(GameApiMissionsTest, ValuesOutsideTheListAreUnknownAndNeverStored)
{
    // One below the first mission, one past the last, and one far outside.
    for (int value : {-1, 55, 1000}) {
        const GameMission mission = static_cast<GameMission>(value);
        EXPECT_EQ(api.getMissionEnumName(mission), "unknownMission") << value;
        EXPECT_EQ(api.getMissionDescription(mission), "Unknown mission") << value;
        api.setMissionPassed(mission, true);
        EXPECT_FALSE(api.getMissionPassed(mission)) << value;
    }
    // Covers the setMissionPassed calls above: a value outside the list must not leave a key such
    // as "mission_unknownMission" behind.
    EXPECT_TRUE(activity.values.empty());
}

TEST_F(GameApiMissionsTest, FlagsAreStoredUnderMissionAndTheEnumeratorName)
{
    // With nothing stored, every mission counts as not passed.
    for (int i = 0; i < kGameMissionCount; ++i)
        EXPECT_FALSE(api.getMissionPassed(static_cast<GameMission>(i))) << i;

    api.setMissionPassed(eMissionSaveDuck5, true);
    EXPECT_EQ(activity.values["mission_eMissionSaveDuck5"], "true");
    EXPECT_TRUE(api.getMissionPassed(eMissionSaveDuck5));
    api.setMissionPassed(eMissionSaveDuck5, false);
    // Taking a pass back writes "false" under the same key instead of removing the entry.
    EXPECT_EQ(activity.values["mission_eMissionSaveDuck5"], "false");
    EXPECT_FALSE(api.getMissionPassed(eMissionSaveDuck5));

    // Only the exact lower-case text counts. Anything else falls back to the default, which for a
    // mission is not passed.
    activity.values["mission_eMissionUseBull"] = "TRUE";
    EXPECT_FALSE(api.getMissionPassed(eMissionUseBull));
}

TEST_F(GameApiMissionsTest, CurrentMissionsAreTheThreeLowestNotPassed)
{
    EXPECT_EQ(api.getCurrentMissions(),
              (Missions{eMissionRun100Meters, eMissionUseUdders, eMissionSavePigs1}));

    api.setMissionPassed(eMissionRun100Meters, true);
    EXPECT_EQ(api.getCurrentMissions(),
              (Missions{eMissionUseUdders, eMissionSavePigs1, eMissionDeathByObstacle}));

    // Passes the third mission while the second is still open. The list must skip the gap and give
    // missions 1, 3 and 4; taking three in a row from the lowest open one would wrongly show
    // mission 2 again.
    api.setMissionPassed(eMissionSavePigs1, true);
    EXPECT_EQ(api.getCurrentMissions(),
              (Missions{eMissionUseUdders, eMissionDeathByObstacle, eMissionRun500Meters}));

    // Closing the gap moves the list on to 3, 4 and 5, as mission 2 has already been passed.
    api.setMissionPassed(eMissionUseUdders, true);
    EXPECT_EQ(api.getCurrentMissions(),
              (Missions{eMissionDeathByObstacle, eMissionRun500Meters, eMissionUseBoost}));
}

TEST_F(GameApiMissionsTest, FewerThanThreeCurrentMissionsNearTheEndAndNoneAtIt)
{
    // Leaves only missions 53 and 54 open, so the result shrinks to two entries and is not padded
    // to three.
    passMissions(0, 52);
    EXPECT_EQ(api.getCurrentMissions(), (Missions{eMissionRun20000Meters, eMissionSaveCalf50}));
    passMissions(53, 53);
    EXPECT_EQ(api.getCurrentMissions(), (Missions{eMissionSaveCalf50}));
    passMissions(54, 54);
    EXPECT_TRUE(api.getCurrentMissions().empty());
}

TEST_F(GameApiMissionsTest, LevelRisesByOneForEveryThreePassedMissions)
{
    struct Case {
        int passed;
        int level;
    };
    // The level is 1 plus the passed missions divided by 3, rounded down: 5 passed give 1 + 1 = 2,
    // and 54 give 1 + 18 = 19. The 55th mission starts a group of three that cannot be filled, so
    // 19 is the highest level.
    for (const Case& c :
         {Case{0, 1}, Case{2, 1}, Case{3, 2}, Case{5, 2}, Case{6, 3}, Case{54, 19}, Case{55, 19}}) {
        // Starts each case from an empty store, so the cases do not depend on their order.
        activity.values.clear();
        if (c.passed > 0) passMissions(0, c.passed - 1);
        EXPECT_EQ(api.getCurrentLevel(), c.level) << c.passed << " passed";
    }
}

// The level counts passed missions wherever they are in the list.
TEST_F(GameApiMissionsTest, LevelCountsMissionsPassedOutOfOrder)
{
    // Passes missions 54, 18 and 23. Three passes give level 2 wherever they lie, while the
    // current missions stay at the start of the list because 0, 1 and 2 are still open.
    api.setMissionPassed(eMissionSaveCalf50, true);
    api.setMissionPassed(eMissionUseBull, true);
    api.setMissionPassed(eMissionDeathByWindmill, true);
    EXPECT_EQ(api.getCurrentLevel(), 2);
    EXPECT_EQ(api.getCurrentMissions(),
              (Missions{eMissionRun100Meters, eMissionUseUdders, eMissionSavePigs1}));
}

// The main menu's list and the run's reminder.
TEST_F(GameApiMissionsTest, CurrentMissionsAreListedNumberedOnePerLine)
{
    // Numbers are positions in the given list, starting at 1, and not mission values. Line breaks
    // stand only between entries, so the text does not end with one.
    EXPECT_EQ(MissionList::numberedLines(api.getCurrentMissions()),
              "1. Run 100 meters\n2. Use the Udders power-up\n3. Save one pig");
    passMissions(0, 52);
    // Missions 53 and 54 are listed as 1 and 2.
    EXPECT_EQ(MissionList::numberedLines(api.getCurrentMissions()), "1. Run 20000 meters\n2. Save 50 calves");
    passMissions(53, 54);
    EXPECT_EQ(MissionList::numberedLines(api.getCurrentMissions()), "");
    // A single line takes its number from the caller and has no line break.
    EXPECT_EQ(MissionList::numberedLine(4, eMissionSaveDuck5), "4. Save 5 ducks");
}

} // namespace
