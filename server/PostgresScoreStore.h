#pragma once

#include "server/ConnectionPool.h"
#include "server/ScoreStore.h"

#include <memory>
#include <string>

namespace server {

struct PostgresConnection;

// The store for more than one server: PostgreSQL through libpqxx. Writes and credential
// look-ups go to the primary; the leaderboards read from a replica when one is given (they
// may then lag the primary by the replication delay).
class PostgresScoreStore : public ScoreStore {
public:
    // Connects to `primaryUrl` and makes the schema when missing; throws StoreError when it
    // cannot. An empty `replicaUrl` reads from the primary.
    PostgresScoreStore(const std::string& primaryUrl, const std::string& replicaUrl, int connections);
    ~PostgresScoreStore() override;

    long long addPlayer(const std::string& firstName, const std::string& lastName,
                        const StoredCredentials& credentials) override;
    std::optional<StoredCredentials> findCredentials(long long id) override;
    std::optional<long long> submitScore(long long id, long long score) override;
    std::vector<ScoreEntry> topScores(int limit) override;
    std::vector<ScoreEntry> scoresOf(const std::vector<long long>& ids) override;
    bool isHealthy() override;

private:
    ConnectionPool<PostgresConnection> mPrimary;
    std::unique_ptr<ConnectionPool<PostgresConnection>> mReplica;
    ConnectionPool<PostgresConnection>& readers() { return mReplica ? *mReplica : mPrimary; }
};

} // namespace server
