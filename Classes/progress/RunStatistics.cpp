/*
 * Adds a finished run to the stored statistics and works out its score. recordRun leaves the
 * stored high score alone; recordHighScore updates it.
 */
#include "Classes/progress/RunStatistics.h"

#include "Classes/progress/GameApi.h"

namespace {

struct AnimalTier {
    int moreThan;
    int points;
};

// Highest first.
const AnimalTier kAnimalTiers[] = {{50, 500}, {25, 250}, {10, 150}, {5, 100}, {0, 50}};

} // namespace

// The first tier exceeded wins, and the limits are exclusive: 25 animals earn 150, 26 earn 250,
// and none earn 0.
int RunStatistics::animalBonus(int animalsSaved)
{
    for (const AnimalTier& tier : kAnimalTiers) {
        if (animalsSaved > tier.moreThan) return tier.points;
    }
    return 0;
}

RunStatistics::Score RunStatistics::recordRun(const Run& run)
{
    GameApi& api = *GameApi::sharedGameApi();
    const int coinsBonusLevel = api.getItemCount(eItemCoinsBonusUpgrade);

    api.setAnimalsSaved(api.getAnimalsSaved() + run.animalsSaved);
    if (run.distance > api.getLongestDistance()) api.setLongestDistance(run.distance);
    api.setTotalDistance(api.getTotalDistance() + run.distance);

    Score score;
    // With 12 animals, upgrade level 2 and 40 coins, the bonus is 150 + 3 * 40 = 270. The
    // multiplier affects the score only; the balance below grows by the plain 40.
    score.bonus = animalBonus(run.animalsSaved) + (coinsBonusLevel + 1) * run.coins;
    if (run.dailyWordDone) score.bonus += kDailyWordBonus;
    score.totalScore = run.distance + score.bonus;

    if (api.getUseFacebook()) {
        const long highScore = api.getHighScore();
        // Posts the better of this score and the stored record, and nothing if that is not above
        // zero.
        if (score.totalScore > highScore) {
            if (score.totalScore > 0) api.postHighScore(score.totalScore);
        } else if (highScore > 0) {
            api.postHighScore(static_cast<int>(highScore));
        }
    }
    if (run.coins > 0) api.setCoinsBalance(api.getCoinsBalance() + run.coins);
    api.setGamesPlayed(api.getGamesPlayed() + 1);
    return score;
}

bool RunStatistics::recordHighScore(int score)
{
    GameApi& api = *GameApi::sharedGameApi();
    // An equal score is not a new record.
    if (score <= api.getHighScore()) return false;
    api.setHighScore(score);
    return true;
}
