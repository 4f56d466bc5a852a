#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// What the store keeps of a player's secret token: a random salt and the salted hash, both hex.
struct StoredCredentials {
    std::string salt;
    std::string hash;
};

struct ScoreEntry {
    long long id = 0;
    std::string firstName;
    std::string lastName;
    long long score = 0;
};

// A failure of the database itself (connection lost, disk full, ...). Its text is for the
// server's log, never for a response.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The leaderboard's storage: players with their token hashes and best scores. Every operation
// is safe to call from many threads at once and throws StoreError when the database fails.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Adds a player without a score and answers its new id.
    virtual long long addPlayer(const std::string& firstName, const std::string& lastName,
                                const StoredCredentials& credentials) = 0;
    // The credentials of player `id`, or nothing when there is no such player.
    virtual std::optional<StoredCredentials> findCredentials(long long id) = 0;
    // Keeps the larger of the player's best and `score`, durably, and answers the best after
    // it; nothing when there is no such player.
    virtual std::optional<long long> submitScore(long long id, long long score) = 0;
    // The best scores, highest first (equal scores: the earlier first), at most `limit`.
    virtual std::vector<ScoreEntry> topScores(int limit) = 0;
    // The players among `ids` that have a score, highest first.
    virtual std::vector<ScoreEntry> scoresOf(const std::vector<long long>& ids) = 0;
    // True when the database answers.
    virtual bool isHealthy() = 0;
};

} // namespace server
