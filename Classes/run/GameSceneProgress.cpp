// The run's progress: the mission checks of its events, the daily word's letters and the
// statistics of the closed run. The banners that announce them are the HUD's.
#include "Classes/run/GameScene.h"

#include "Classes/actors/PlayerInterface.h"
#include "Classes/kit/GameScore.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/RunStatistics.h"

void GameScene::completeAndRemoveMission(GameMission mission)
{
    if (mRunMissions.completeMission(mission)) showMissionCompleted(mission);
}

void GameScene::checkForDistanceMissionCompletion(int metres)
{
    if (std::optional<GameMission> mission = mRunMissions.distanceReached(metres))
        completeAndRemoveMission(*mission);
}

// Counts the rescue and checks the animal missions. The "+N" label rises from the animal.
void GameScene::animalWasSaved(PlayerInterface* animal)
{
    if (!animal) return;
    if (std::optional<GameMission> mission = mRunMissions.animalSaved(animal->getAnimalType()))
        completeAndRemoveMission(*mission);
    showRescueLabel(animal);
}

void GameScene::beforeDeathAnimation(DeathReason reason)
{
    checkForDeathMissionCompletion(reason);
}

void GameScene::checkForDeathMissionCompletion(DeathReason reason)
{
    switch (reason) {
    case eDeathByFarmer:
        completeAndRemoveMission(eMissionDeathByFarmer);
        break;
    case eDeathByWindmill:
        completeAndRemoveMission(eMissionDeathByWindmill);
        break;
    case eDeathByObstacle:
        completeAndRemoveMission(eMissionDeathByObstacle);
        break;
    default:
        break;
    }
}

// The letter eaten is always the next of the word (the spawner places no other). The last
// one completes the word: it is cleared in the store and earns the run its bonus.
void GameScene::eatLetter(char)
{
    ++mLettersEaten;
    if (!mDailyWordDone && !mDailyWord.empty() && mLettersEaten == static_cast<int>(mDailyWord.size())) {
        GameApi::sharedGameApi()->setDailyWord("");
        mDailyWordDone = true;
    }
    showDailyWord(0.f);
    mLetterDue = true;
}

// The same letter is offered again later.
void GameScene::missedLetter(char)
{
    mLetterDue = true;
}

void GameScene::updateGameStats()
{
    mRunDistance = static_cast<int>(mTotalDistance / kPixelsPerMetreRun);
    mRunCoins = mCoinsScore ? static_cast<int>(mCoinsScore->getTargetValue()) : 0;
    RunStatistics::Run run;
    run.distance = mRunDistance;
    run.coins = mRunCoins;
    run.animalsSaved = mRunMissions.getAnimalsSaved();
    run.dailyWordDone = mDailyWordDone;
    const RunStatistics::Score score = RunStatistics::recordRun(run);
    mBonus = score.bonus;
    mTotalScore = score.totalScore;
}
