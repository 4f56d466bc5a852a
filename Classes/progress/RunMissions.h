#pragma once

#include "Classes/progress/GameMission.h"

#include <optional>
#include <vector>

// The missions of one run. The run works on the missions that were current when it began;
// one of them completes when an event of the run meets its condition, once, and never in the
// tutorial: it is then stored as passed at once and moves to the completed list. Missions
// that become current during the run wait for the next one.
//
// The checks keep what they need: the next distance threshold and the animals saved in this
// run, in total and per kind. Each check returns the mission its event reached; the run
// passes it to completeMission (which ignores a mission not open in this run).
class RunMissions {
public:
    static constexpr int kFirstDistanceThreshold = 100;

    // Reads the current missions and the player's level from the store.
    explicit RunMissions(bool tutorial);

    // Stores `mission` as passed and moves it to the completed list when it is open in this
    // run and the run is not the tutorial; true then.
    bool completeMission(GameMission mission);

    // The run's whole metres, every frame. Once a threshold (100, 500, 1000, 1500, 2000, 2500,
    // 3000, 5000, 10000, 20000) is reached: the mission of the highest one reached, and the
    // next check waits for the threshold after it.
    std::optional<GameMission> distanceReached(int metres);
    // An animal reached a shelter: counted, and the mission of its kind when its count is
    // now exactly 1, 5, 10, 15, 20 or 50. Kinds as the runners report them: 3 calf, 4 chicken,
    // 5 duck, 6 squirrel, 7 pig, 8 sheep; other kinds count only in the total.
    std::optional<GameMission> animalSaved(int animalType);

    // Missions still open, in order, and those completed in this run, in completion order.
    const std::vector<GameMission>& getCurrentMissions() const { return mCurrentMissions; }
    const std::vector<GameMission>& getCompletedMissions() const { return mCompletedMissions; }
    int getAnimalsSaved() const { return mAnimalsSaved; }
    // Animals of one kind (3 to 8) saved in this run; 0 for other kinds.
    int getAnimalsSaved(int animalType) const;
    int getNextDistanceMission() const { return mNextDistanceMission; }
    int getStartLevel() const { return mStartLevel; }
    // The stored level is above the level the run began with ("LEVEL UP!").
    bool hasLevelRisen() const;

private:
    static constexpr int kFirstKind = 3; // the calf
    static constexpr int kKindCount = 6;
    static int kindIndex(int animalType);

    bool mTutorial;
    std::vector<GameMission> mCurrentMissions;
    std::vector<GameMission> mCompletedMissions;
    int mStartLevel;
    int mNextDistanceMission = kFirstDistanceThreshold;
    int mAnimalsSaved = 0;
    int mSavedOfKind[kKindCount] = {};
};
