#pragma once

#include "server/ConnectionPool.h"
#include "server/ScoreStore.h"

#include <memory>
#include <mutex>
#include <string>

struct sqlite3;

namespace server {

// The embedded store: one SQLite file in write-ahead-log mode with full synchronisation, so a
// score acknowledged is on disk. Writes go through one connection in turn; reads through a
// pool of their own. Submissions that arrive while a commit is on its way to the disk are
// committed together in the next transaction (a group commit), each answered after it.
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
    struct PendingScore {
        long long id = 0;
        long long score = 0;
        bool done = false;
        std::optional<long long> best;
        std::string error;
    };
    void commitPendingScores();

    std::string mPath;
    std::mutex mQueueMutex;
    std::vector<std::shared_ptr<PendingScore>> mPendingScores;
    std::mutex mWriteMutex;
    Connection mWriter;
    ConnectionPool<Connection> mReaders;
};

} // namespace server
