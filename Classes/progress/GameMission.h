#pragma once

#include <string>

// The fixed, ordered list of goals of the runner. At any time the three lowest-numbered
// missions not yet passed are the current ones; a passed mission stays passed. The numbers
// order the list and the enumerator names are part of the saved data ("mission_<name>"):
// neither ever changes. The underlying type is fixed so that any int is a value of the type;
// those outside the list name no mission.
enum GameMission : int {
    eMissionRun100Meters = 0,
    eMissionUseUdders = 1,
    eMissionSavePigs1 = 2,
    eMissionDeathByObstacle = 3,
    eMissionRun500Meters = 4,
    eMissionUseBoost = 5,
    eMissionSavePigs5 = 6,
    eMissionRun1000Meters = 7,
    eMissionUseMagnet = 8,
    eMissionSaveChicken1 = 9,
    eMissionDeathByFarmer = 10,
    eMissionRun1500Meters = 11,
    eMissionUseBomb = 12,
    eMissionSaveChicken5 = 13,
    eMissionRun2000Meters = 14,
    eMissionUseShield = 15,
    eMissionSaveSheep1 = 16,
    eMissionRun2500Meters = 17,
    eMissionUseBull = 18,
    eMissionRun3000Meters = 19,
    eMissionSavePigs10 = 20,
    eMissionSavePigs15 = 21,
    eMissionSavePigs20 = 22,
    eMissionDeathByWindmill = 23,
    eMissionSaveSheep5 = 24,
    eMissionSaveChicken10 = 25,
    eMissionSaveDuck1 = 26,
    eMissionSaveChicken15 = 27,
    eMissionSaveSheep10 = 28,
    eMissionSaveDuck5 = 29,
    eMissionSaveChicken20 = 30,
    eMissionSaveSheep15 = 31,
    eMissionSaveDuck10 = 32,
    eMissionSaveSheep20 = 33,
    eMissionSaveDuck15 = 34,
    eMissionSaveSquirrel1 = 35,
    eMissionSaveCalf1 = 36,
    eMissionSaveDuck20 = 37,
    eMissionSaveSquirrel5 = 38,
    eMissionSaveCalf5 = 39,
    eMissionSaveSquirrel10 = 40,
    eMissionSaveCalf10 = 41,
    eMissionSaveSquirrel15 = 42,
    eMissionSaveCalf15 = 43,
    eMissionSaveSquirrel20 = 44,
    eMissionSaveCalf20 = 45,
    eMissionRun5000Meters = 46,
    eMissionSavePigs50 = 47,
    eMissionSaveChicken50 = 48,
    eMissionRun10000Meters = 49,
    eMissionSaveDuck50 = 50,
    eMissionSaveSheep50 = 51,
    eMissionSaveSquirrel50 = 52,
    eMissionRun20000Meters = 53,
    eMissionSaveCalf50 = 54,
};

constexpr int kGameMissionCount = 55;

bool isGameMission(GameMission mission);
// The enumerator's name ("eMissionRun100Meters"); "unknownMission" outside the list.
const char* gameMissionEnumName(GameMission mission);
// The text the player reads ("Run 100 meters"); "Unknown mission" outside the list.
const char* gameMissionDescription(GameMission mission);
