#pragma once

#include "server/ConnectionPool.h"
#include "server/ScoreStore.h"

#include <mutex>
#include <string>

struct sqlite3;

namespace server {

// The embedded store: one SQLite file in write-ahead-log mode with full synchronisation, so a
// score acknowledged is on disk. Writes go through one connection in turn; reads through a
// pool of their own.
class SqliteScoreStore : public ScoreStore {
public:
    // Opens (creating when missing) the database at `path`; throws StoreError when it cannot.
    SqliteScoreStore(const std::string& path, int readers);
    ~SqliteScoreStore() override;

    long long addPlayer(const std::string& firstName, const std::string& lastName,
                        const StoredCredentials& credentials) override;
    std::optional<StoredCredentials> findCredentials(long long id) override;
    std::optional<long long> submitScore(long long id, long long score) override;
    std::vector<ScoreEntry> topScores(int limit) override;
    std::vector<ScoreEntry> scoresOf(const std::vector<long long>& ids) override;
    bool isHealthy() override;

    // A connection that closes its database when it goes.
    struct Connection {
        explicit Connection(const std::string& path);
        ~Connection();
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        sqlite3* db = nullptr;
    };

private:
    std::string mPath;
    std::mutex mWriteMutex;
    Connection mWriter;
    ConnectionPool<Connection> mReaders;
};

} // namespace server
