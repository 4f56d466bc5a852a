#pragma once

// What a closed run of the runner adds to the stored statistics, and its score.
class RunStatistics {
public:
    // The run's own figures.
    struct Run {
        int distance = 0; // whole metres
        int coins = 0;
        int animalsSaved = 0;
        bool dailyWordDone = false;
    };
    struct Score {
        int bonus = 0;
        int totalScore = 0; // distance + bonus
    };

    static constexpr int kDailyWordBonus = 1000;

    // Points for the animals saved in one run: the highest tier reached counts (more than 50:
    // 500, more than 25: 250, more than 10: 150, more than 5: 100, any: 50; none: 0).
    static int animalBonus(int animalsSaved);

    // Closes a run: the bonus (animals, coins times the coin-bonus upgrade level + 1, the daily
    // word) and the total score; the stored animals saved, longest and total distance, coins
    // balance and games played; with Facebook on, the better of this score and the stored high
    // score is posted. The stored high score itself is left to recordHighScore.
    static Score recordRun(const Run& run);

    // The score screen: stores `score` as the high score when it beats the stored one; true then.
    static bool recordHighScore(int score);
};
