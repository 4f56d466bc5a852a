/*
 * Turns a mission number into its saved name or its player-facing text by direct lookup in one
 * constant table. The table's rows stand in the same order as the enumerators, and both lookups
 * pass through the same range check before they index it. Numbers outside the list get a fixed
 * placeholder text instead, so callers always receive a usable string. Nothing here changes at run
 * time, so the functions can be called in any order.
 */
#include "Classes/progress/GameMission.h"

namespace {

// One row of the table. The row does not hold its own number, so its position alone ties it to a
// mission: number 4 reads the fifth row, "Run 500 meters". A row inserted or moved without the
// matching enumerator would shift the texts of the missions after it, and a missing row would
// leave null pointers at the end.
struct MissionText {
    const char* enumName;
    const char* description;
};

// Indexed by the enumerator's number.
const MissionText kMissions[kGameMissionCount] = {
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

} // namespace

// True for 0 to 54. The enum can hold any int, so a number such as -1 or 55 can arrive here and
// must be caught before it is used as an index.
bool isGameMission(GameMission mission)
{
    return mission >= 0 && mission < kGameMissionCount;
}

// The returned pointer refers to a string literal, so it stays valid for the whole program and
// must not be freed.
const char* gameMissionEnumName(GameMission mission)
{
    return isGameMission(mission) ? kMissions[mission].enumName : "unknownMission";
}

const char* gameMissionDescription(GameMission mission)
{
    return isGameMission(mission) ? kMissions[mission].description : "Unknown mission";
}
