/*
 * Keeps players and their best scores in one PostgreSQL table. The public methods pass their
 * queries as a lambda to transact, which borrows a connection, runs them in one transaction and
 * returns the result only once the commit has succeeded. The constructor makes the schema the same
 * way, so the table exists before any other call. Failures to connect and libpqxx failures reach
 * the caller as StoreError.
 */
#include "server/PostgresScoreStore.h"

#include <pqxx/pqxx>

#include <algorithm>

namespace server {

// Defined here because the header only declares it, which keeps libpqxx out of the files that
// include the header.
struct PostgresConnection {
    explicit PostgresConnection(const std::string& url) : connection(url) {}
    pqxx::connection connection;
};

namespace {

// Servers starting together make the schema one at a time.
const char* const kSchemaLock = "SELECT pg_advisory_xact_lock(7261)";
// best_score is NULL until a first score arrives. The partial index leaves such players out and
// follows the leaderboard's order.
const char* const kSchema = "CREATE TABLE IF NOT EXISTS players ("
                            " id BIGSERIAL PRIMARY KEY,"
                            " first_name TEXT NOT NULL,"
                            " last_name TEXT NOT NULL,"
                            " token_salt TEXT NOT NULL,"
                            " token_hash TEXT NOT NULL,"
                            " best_score BIGINT,"
                            " best_at TIMESTAMPTZ,"
                            " created_at TIMESTAMPTZ NOT NULL DEFAULT now());"
                            "CREATE INDEX IF NOT EXISTS players_best ON players (best_score DESC, best_at)"
                            " WHERE best_score IS NOT NULL;";

// readEntries reads these columns by position, so the order here and there must match.
const char* const kSelectEntry = "SELECT id, first_name, last_name, best_score FROM players";

std::unique_ptr<PostgresConnection> connect(const std::string& url)
{
    try {
        return std::make_unique<PostgresConnection>(url);
    } catch (const std::exception& error) {
        throw StoreError(std::string("PostgreSQL: cannot connect: ") + error.what());
    }
}

// Runs `work` in a transaction on a borrowed connection and commits it. Database errors
// become StoreError; a connection that broke is not lent again.
template <typename Work> auto transact(ConnectionPool<PostgresConnection>& pool, Work work)
{
    // Blocks while all connections are lent, so the work must not call transact on the same pool:
    // with one connection it would wait for itself. A failure to connect is a StoreError already
    // and needs no catch below.
    auto connection = pool.borrow();
    try {
        // Rolls back when destroyed without a commit, which happens before the connection returns
        // to the pool.
        pqxx::work transaction(connection->connection);
        auto result = work(transaction);
        transaction.commit();
        return result;
    } catch (const pqxx::broken_connection& error) {
        connection.markBroken();
        throw StoreError(std::string("PostgreSQL: connection lost: ") + error.what());
    } catch (const pqxx::in_doubt_error& error) {
        connection.markBroken();
        throw StoreError(std::string("PostgreSQL: commit in doubt: ") + error.what());
    } catch (const pqxx::failure& error) {
        throw StoreError(std::string("PostgreSQL: ") + error.what());
    }
}

std::vector<ScoreEntry> readEntries(const pqxx::result& rows)
{
    std::vector<ScoreEntry> entries;
    entries.reserve(rows.size());
    for (const auto& row : rows) {
        // Converting a NULL throws, so the queries read here must exclude players without a score.
        entries.push_back(ScoreEntry{row[0].as<long long>(), row[1].as<std::string>(),
                                     row[2].as<std::string>(), row[3].as<long long>()});
    }
    return entries;
}

} // namespace

// At least one connection, as an empty pool would block its borrowers for good. The URLs are
// captured by value because the pools connect later, on demand; the replica is not contacted here.
PostgresScoreStore::PostgresScoreStore(const std::string& primaryUrl, const std::string& replicaUrl,
                                       int connections)
    : mPrimary(std::max(1, connections), [primaryUrl] { return connect(primaryUrl); })
{
    if (!replicaUrl.empty()) {
        mReplica = std::make_unique<ConnectionPool<PostgresConnection>>(
            std::max(1, connections), [replicaUrl] { return connect(replicaUrl); });
    }
    transact(mPrimary, [](pqxx::work& transaction) {
        // Held until the commit, so a second server waits here and then finds the table made.
        transaction.exec(kSchemaLock);
        transaction.exec(kSchema);
        // transact stores and returns a result, so the work cannot return void.
        return 0;
    });
}

// Placed here because destroying the pools needs the complete PostgresConnection.
PostgresScoreStore::~PostgresScoreStore() = default;

long long PostgresScoreStore::addPlayer(const std::string& firstName, const std::string& lastName,
                                        const StoredCredentials& credentials)
{
    return transact(mPrimary, [&](pqxx::work& transaction) {
        pqxx::result rows = transaction.exec_params(
            "INSERT INTO players (first_name, last_name, token_salt, token_hash) VALUES ($1, $2, $3, $4)"
            " RETURNING id",
            firstName, lastName, credentials.salt, credentials.hash);
        return rows[0][0].as<long long>();
    });
}

// Reads the primary, so a player just added is found even while a replica lags.
std::optional<StoredCredentials> PostgresScoreStore::findCredentials(long long id)
{
    return transact(mPrimary, [&](pqxx::work& transaction) -> std::optional<StoredCredentials> {
        pqxx::result rows =
            transaction.exec_params("SELECT token_salt, token_hash FROM players WHERE id = $1", id);
        if (rows.empty()) return std::nullopt;
        return StoredCredentials{rows[0][0].as<std::string>(), rows[0][1].as<std::string>()};
    });
}

// Returns the best after the submission, or nothing for an unknown id. With a best of 500,
// submitting 700 stores and returns 700; a later 600 changes no row and still returns 700. An
// equal score also changes nothing, so the earlier time stands.
std::optional<long long> PostgresScoreStore::submitScore(long long id, long long score)
{
    return transact(mPrimary, [&](pqxx::work& transaction) -> std::optional<long long> {
        // The row lock of the update orders concurrent submissions of one player, and the
        // condition is checked again on the row each one finds, so the best only grows.
        transaction.exec_params("UPDATE players SET best_score = $1, best_at = now()"
                                " WHERE id = $2 AND (best_score IS NULL OR best_score < $1)",
                                score, id);
        pqxx::result rows = transaction.exec_params("SELECT best_score FROM players WHERE id = $1", id);
        if (rows.empty()) return std::nullopt;
        // Cannot be NULL: the update above fills in a missing best for an existing player.
        return rows[0][0].as<long long>();
    });
}

// Among equal scores the earlier one ranks first, and the id settles what is left, so the order is
// repeatable.
std::vector<ScoreEntry> PostgresScoreStore::topScores(int limit)
{
    return transact(readers(), [&](pqxx::work& transaction) {
        return readEntries(transaction.exec_params(std::string(kSelectEntry) +
                                                       " WHERE best_score IS NOT NULL"
                                                       " ORDER BY best_score DESC, best_at, id LIMIT $1",
                                                   limit));
    });
}

std::vector<ScoreEntry> PostgresScoreStore::scoresOf(const std::vector<long long>& ids)
{
    // Builds an array literal such as {3,17}, passed as one parameter. No ids give {}, which
    // matches no row, and a repeated id still yields one entry.
    std::string list = "{";
    for (std::size_t i = 0; i < ids.size(); ++i)
        list += (i ? "," : "") + std::to_string(ids[i]);
    list += "}";
    return transact(readers(), [&](pqxx::work& transaction) {
        return readEntries(transaction.exec_params(
            std::string(kSelectEntry) + " WHERE id = ANY($1::bigint[]) AND best_score IS NOT NULL"
                                        " ORDER BY best_score DESC, best_at, id",
            list));
    });
}

// Tests the primary alone, through its pool, so it also waits for a free connection.
bool PostgresScoreStore::isHealthy()
{
    try {
        return transact(mPrimary,
                        [](pqxx::work& transaction) { return !transaction.exec("SELECT 1").empty(); });
    } catch (const StoreError&) {
        return false;
    }
}

} // namespace server
