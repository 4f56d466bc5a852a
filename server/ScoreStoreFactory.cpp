/*
 * Picks the storage backend by the URL's prefix, which is matched case-sensitively, and hands the
 * replica on to PostgreSQL alone.
 */
#include "server/ScoreStoreFactory.h"

#include "server/PostgresScoreStore.h"
#include "server/SqliteScoreStore.h"

namespace server {

namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match at the very start and nowhere else, so a long
    // text is not scanned.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

std::unique_ptr<ScoreStore> ScoreStoreFactory::open(const std::string& url, const std::string& replicaUrl,
                                                    int connections)
{
    if (startsWith(url, "sqlite:")) {
        // 7 is the length of `sqlite:`, so `sqlite:scores.db` opens `scores.db`.
        std::string path = url.substr(7);
        if (path.empty()) throw StoreError("sqlite: needs a file path");
        if (!replicaUrl.empty()) throw StoreError("a replica needs a PostgreSQL database");
        return std::make_unique<SqliteScoreStore>(path, connections);
    }
    if (startsWith(url, "postgresql://") || startsWith(url, "postgres://"))
        return std::make_unique<PostgresScoreStore>(url, replicaUrl, connections);
    throw StoreError("the database must be sqlite:PATH or postgresql://...");
}

} // namespace server
