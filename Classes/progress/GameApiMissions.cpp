// Missions and levels: the stored flags and what is derived from them.
#include "Classes/progress/GameApi.h"

#include "engine/base/Log.h"

namespace {

constexpr std::size_t kCurrentMissionCount = 3;
constexpr int kMissionsPerLevel = 3;

std::string missionKey(GameMission mission)
{
    // The enumerator's name is part of the stored key, as in "mission_eMissionRun100Meters", so
    // renaming an enumerator makes a mission already passed read as not passed.
    return std::string("mission_") + gameMissionEnumName(mission);
}

} // namespace

std::string GameApi::getMissionEnumName(GameMission mission)
{
    return gameMissionEnumName(mission);
}

std::string GameApi::getMissionDescription(GameMission mission)
{
    return gameMissionDescription(mission);
}

bool GameApi::getMissionPassed(GameMission mission)
{
    if (!isGameMission(mission)) return false;
    return getBoolForKey(missionKey(mission), false);
}

void GameApi::setMissionPassed(GameMission mission, bool passed)
{
    // Values outside the list share the name "unknownMission" and would all write to one key.
    if (!isGameMission(mission)) {
        engine::logWarning("GameApi: no mission %d to store", static_cast<int>(mission));
        return;
    }
    setBoolForKey(missionKey(mission), passed);
}

std::vector<GameMission> GameApi::getCurrentMissions()
{
    std::vector<GameMission> current;
    // Stops at the third mission found, so the flags after it are not read from the store.
    for (int i = 0; i < kGameMissionCount && current.size() < kCurrentMissionCount; ++i) {
        const GameMission mission = static_cast<GameMission>(i);
        if (!getMissionPassed(mission)) current.push_back(mission);
    }
    return current;
}

int GameApi::getCurrentLevel()
{
    int passed = 0;
    for (int i = 0; i < kGameMissionCount; ++i)
        passed += getMissionPassed(static_cast<GameMission>(i)) ? 1 : 0;
    // Integer division: 2 passed missions give level 1, 3 give level 2, and 7 give 7 / 3 + 1 = 3.
    return passed / kMissionsPerLevel + 1;
}
