// The texts a score is shared with, and when a full-screen ad is worth asking for.
#include "Classes/progress/GameApi.h"

#include "engine/base/Log.h"

#include <cstdio>

namespace {

// Coin packs bought per finished run, times this factor, below which ads are shown.
constexpr float kSpendingFactor = 1000.f;
constexpr float kSpendingThreshold = 5.f;

std::string scoreText(int score, const char* game)
{
    char text[96];
    std::snprintf(text, sizeof text, "I just scored %d In %s!", score, game);
    return text;
}

} // namespace

void GameApi::shareScore(int score)
{
    shareFacebookText(scoreText(score, "Hoplark"));
}

void GameApi::shareFlappyScore(int score)
{
    shareFacebookText(scoreText(score, "Flappy Hoplark"));
}

void GameApi::showFullScreenAdSmart()
{
    const int gamesPlayed = getGamesPlayed();
    const int itemsBought = getItemsBought();
    const float spendingScore =
        gamesPlayed > 0 ? static_cast<float>(itemsBought) * kSpendingFactor / static_cast<float>(gamesPlayed)
                        : 0.f;
    engine::logDebug("spendingScore %f", static_cast<double>(spendingScore));
    engine::logDebug("Games Played %d", gamesPlayed);
    engine::logDebug("Items bought %d", itemsBought);
    if (gamesPlayed > 0 && spendingScore < kSpendingThreshold) {
        engine::logDebug("showFullScreenAd");
        showFullScreenAd();
    }
}
