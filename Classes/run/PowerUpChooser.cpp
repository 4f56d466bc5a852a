/*
 * Picks the power-up for the HUD's single button from what the player owns and what is alive in
 * the run. choose() tries the owned ones first and hands over to fallback() when nothing is owned,
 * when the draw says so or when its pick would be useless. Both take their numbers from the
 * caller's generator, and how many they draw depends on the path taken. nextInCycle() stands
 * apart: a fixed order with no chance in it.
 */
#include "Classes/run/PowerUpChooser.h"

#include <vector>

namespace {

// Many obstacles or coins alive make the bomb or the magnet worth showing; few make them
// useless.
constexpr int kManyObstacles = 15;
constexpr int kManyCoins = 20;
constexpr int kFewObstacles = 4;
constexpr int kFewCoins = 9;
constexpr int kFewCoinsForAny = 4;
constexpr int kManyForAny = 15;

} // namespace

GamePowerUp PowerUpChooser::choose(const Situation& situation, const Random& random)
{
    std::vector<GamePowerUp> owned;
    for (GamePowerUp powerUp : {ePowerUpBoost, ePowerUpBomb, ePowerUpMagnet, ePowerUpShield, ePowerUpBull})
        if (situation.owned && situation.owned(powerUp) > 0) owned.push_back(powerUp);
    auto owns = [&](GamePowerUp powerUp) {
        for (GamePowerUp p : owned)
            if (p == powerUp) return true;
        return false;
    };

    // Seven times in ten, one the player owns.
    if (!owned.empty() && random() % 10 <= 6) {
        if (owns(ePowerUpBomb) && situation.obstacles > kManyObstacles) return ePowerUpBomb;
        if (owns(ePowerUpMagnet) && situation.coins > kManyCoins) return ePowerUpMagnet;
        std::size_t i = static_cast<std::size_t>(random()) % owned.size();
        // Steps past the one already shown. With a single power-up owned, (0 + 1) % 1 is 0 again,
        // so that one is kept.
        if (owned[i] == situation.current) i = (i + 1) % owned.size();
        const GamePowerUp pick = owned[i];
        const bool useless = (pick == ePowerUpMagnet && situation.coins <= kFewCoins) ||
                             (pick == ePowerUpBomb && situation.obstacles <= kFewObstacles);
        if (!useless) return pick;
    }
    return fallback(situation, random);
}

GamePowerUp PowerUpChooser::fallback(const Situation& situation, const Random& random)
{
    static const GamePowerUp kAny[] = {ePowerUpBoost, ePowerUpBomb, ePowerUpMagnet, ePowerUpBull,
                                       ePowerUpShield};
    constexpr int kAnyCount = 5;
    int next = static_cast<int>(random() % kAnyCount);
    // Walks the table in a circle from a random start. The checks on obstacles and coins come
    // before the one on the current power-up, so they can return the one already shown.
    for (int tries = 0;;) {
        const GamePowerUp pick = kAny[next];
        next = (next + 1) % kAnyCount;
        if (pick == ePowerUpBomb && situation.obstacles <= kFewObstacles) return ePowerUpBull;
        if (pick == ePowerUpMagnet && situation.coins <= kFewCoinsForAny) return ePowerUpShield;
        if (situation.obstacles > kManyForAny && random() % 2 == 0) return ePowerUpBomb;
        if (situation.coins > kManyForAny && random() % 2 == 0) return ePowerUpMagnet;
        ++tries;
        // Moves on from the current power-up. The table has no duplicates, so the next entry
        // differs and the loop ends by its second round.
        if (tries <= 2 && pick == situation.current) continue;
        return pick;
    }
}

GamePowerUp PowerUpChooser::nextInCycle(GamePowerUp powerUp)
{
    switch (powerUp) {
    case ePowerUpBoost:
        return ePowerUpNipples;
    case ePowerUpNipples:
        return ePowerUpBomb;
    case ePowerUpBomb:
        return ePowerUpMagnet;
    case ePowerUpMagnet:
        return ePowerUpShield;
    case ePowerUpShield:
        return ePowerUpBull;
    case ePowerUpBull:
        return ePowerUpBoost;
    default:
        return ePowerUpBull;
    }
}
