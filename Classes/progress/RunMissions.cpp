/*
 * Tracks one run's progress against the missions that were open when it started. Distance and
 * animal events are turned into a candidate mission by the constant tables, and completeMission
 * decides whether that candidate counts. The two steps are separate, so a check may return a
 * mission that is already passed or not yet open.
 */
#include "Classes/progress/RunMissions.h"

#include "Classes/progress/GameApi.h"

#include <algorithm>

namespace {

struct DistanceMission {
    int metres;
    GameMission mission;
};

// Must stay in ascending order, because the search in distanceReached stops at the first threshold
// not met.
const DistanceMission kDistanceMissions[] = {
    {100, eMissionRun100Meters},     {500, eMissionRun500Meters},   {1000, eMissionRun1000Meters},
    {1500, eMissionRun1500Meters},   {2000, eMissionRun2000Meters}, {2500, eMissionRun2500Meters},
    {3000, eMissionRun3000Meters},   {5000, eMissionRun5000Meters}, {10000, eMissionRun10000Meters},
    {20000, eMissionRun20000Meters},
};

constexpr int kAnimalCountSteps = 6;
const int kAnimalCounts[kAnimalCountSteps] = {1, 5, 10, 15, 20, 50};

// Per kind (calf, chicken, duck, squirrel, pig, sheep), the missions of kAnimalCounts.
const GameMission kAnimalMissions[][kAnimalCountSteps] = {
    {eMissionSaveCalf1, eMissionSaveCalf5, eMissionSaveCalf10, eMissionSaveCalf15, eMissionSaveCalf20,
     eMissionSaveCalf50},
    {eMissionSaveChicken1, eMissionSaveChicken5, eMissionSaveChicken10, eMissionSaveChicken15,
     eMissionSaveChicken20, eMissionSaveChicken50},
    {eMissionSaveDuck1, eMissionSaveDuck5, eMissionSaveDuck10, eMissionSaveDuck15, eMissionSaveDuck20,
     eMissionSaveDuck50},
    {eMissionSaveSquirrel1, eMissionSaveSquirrel5, eMissionSaveSquirrel10, eMissionSaveSquirrel15,
     eMissionSaveSquirrel20, eMissionSaveSquirrel50},
    {eMissionSavePigs1, eMissionSavePigs5, eMissionSavePigs10, eMissionSavePigs15, eMissionSavePigs20,
     eMissionSavePigs50},
    {eMissionSaveSheep1, eMissionSaveSheep5, eMissionSaveSheep10, eMissionSaveSheep15, eMissionSaveSheep20,
     eMissionSaveSheep50},
};

} // namespace

// The missions are copied, so later changes in the store do not reach this run.
RunMissions::RunMissions(bool tutorial)
    : mTutorial(tutorial), mCurrentMissions(GameApi::sharedGameApi()->getCurrentMissions()),
      mStartLevel(GameApi::sharedGameApi()->getCurrentLevel())
{}

bool RunMissions::completeMission(GameMission mission)
{
    if (mTutorial) return false;
    // Finding the mission in the open list is what makes completion happen once: it is erased
    // below, so a second call returns false.
    auto open = std::find(mCurrentMissions.begin(), mCurrentMissions.end(), mission);
    if (open == mCurrentMissions.end()) return false;
    GameApi::sharedGameApi()->setMissionPassed(mission, true);
    mCurrentMissions.erase(open);
    mCompletedMissions.push_back(mission);
    return true;
}

std::optional<GameMission> RunMissions::distanceReached(int metres)
{
    // Cheap exit for most frames.
    if (metres < mNextDistanceMission) return std::nullopt;
    const std::size_t count = sizeof kDistanceMissions / sizeof kDistanceMissions[0];
    // The count serves as "none reached". At 1200 metres the loop ends with index 2, the
    // 1000-metre mission, and the next check waits for 1500. A jump from 90 to 600 reports only
    // the 500-metre mission.
    std::size_t reached = count;
    for (std::size_t i = 0; i < count && metres >= kDistanceMissions[i].metres; ++i)
        reached = i;
    if (reached == count) return std::nullopt;
    // After the last threshold the check waits for it again.
    mNextDistanceMission = kDistanceMissions[std::min(reached + 1, count - 1)].metres;
    return kDistanceMissions[reached].mission;
}

std::optional<GameMission> RunMissions::animalSaved(int animalType)
{
    // Counted before the kind is checked, so unknown kinds still add to the total.
    ++mAnimalsSaved;
    const int kind = kindIndex(animalType);
    if (kind < 0) return std::nullopt;
    const int saved = ++mSavedOfKind[kind];
    for (int i = 0; i < kAnimalCountSteps; ++i) {
        // Equality, not "at least", reports each step once: the fifth pig matches, the sixth does
        // not.
        if (saved == kAnimalCounts[i]) return kAnimalMissions[kind][i];
    }
    return std::nullopt;
}

int RunMissions::getAnimalsSaved(int animalType) const
{
    const int kind = kindIndex(animalType);
    return kind < 0 ? 0 : mSavedOfKind[kind];
}

bool RunMissions::hasLevelRisen() const
{
    // Reads the stored level afresh on each call.
    return GameApi::sharedGameApi()->getCurrentLevel() > mStartLevel;
}

// Calf 3 ... sheep 8 to 0 ... 5; -1 for every other kind.
int RunMissions::kindIndex(int animalType)
{
    const int index = animalType - kFirstKind;
    return index >= 0 && index < kKindCount ? index : -1;
}
