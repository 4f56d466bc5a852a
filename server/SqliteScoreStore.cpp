/*
 * Keeps the leaderboard in one SQLite file, with a single connection for writing, guarded by
 * `mWriteMutex`, and a pool of others that queries borrow. Scores are committed in groups: a
 * caller queues its score, waits for the write mutex, and then either finds its score already
 * stored or commits the whole queue in one transaction. The queue has its own mutex, which may be
 * taken while the write mutex is held but never the other way round. SQLite's errors surface as
 * StoreError.
 */
#include "server/SqliteScoreStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace server {

namespace {

// Run at each start, so it must leave existing tables alone. `best_score` is null until the first
// score, and the index skips such players; `topScores` repeats the index's condition and order so
// that SQLite can read the leaders straight from it. AUTOINCREMENT keeps the id of a deleted
// player from being given out again.
const char* const kSchema = "CREATE TABLE IF NOT EXISTS players ("
                            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                            " first_name TEXT NOT NULL,"
                            " last_name TEXT NOT NULL,"
                            " token_salt TEXT NOT NULL,"
                            " token_hash TEXT NOT NULL,"
                            " best_score INTEGER,"
                            " best_at INTEGER,"
                            " created_at INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
                            "CREATE INDEX IF NOT EXISTS players_best ON players (best_score DESC, best_at)"
                            " WHERE best_score IS NOT NULL;";

[[noreturn]] void fail(sqlite3* db, const char* what)
{
    // `sqlite3_errmsg` describes the connection's latest call, so this must run before any other
    // call on `db`.
    throw StoreError(std::string("SQLite: ") + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void execute(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, because the message belongs to SQLite and is freed next.
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw StoreError("SQLite: " + text);
    }
}

// One prepared statement with its parameters bound in order from 1.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : mDb(db)
    {
        // When this throws, the destructor does not run, but a failed prepare leaves no statement
        // to finalize.
        if (sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr) != SQLITE_OK) fail(db, "prepare");
    }
    ~Statement() { sqlite3_finalize(mStatement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(long long value)
    {
        check(sqlite3_bind_int64(mStatement, ++mBound, value));
        return *this;
    }
    Statement& bind(const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the string may be gone before
        // the statement runs.
        check(sqlite3_bind_text(mStatement, ++mBound, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row to read.
    bool step()
    {
        int result = sqlite3_step(mStatement);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        fail(mDb, "step");
    }
    long long integer(int column) const { return sqlite3_column_int64(mStatement, column); }
    std::string text(int column) const
    {
        // The text is asked for before its length, so that the length counts the converted UTF-8
        // bytes. A NULL column reads as an empty string.
        const unsigned char* value = sqlite3_column_text(mStatement, column);
        int bytes = sqlite3_column_bytes(mStatement, column);
        return value ? std::string(reinterpret_cast<const char*>(value), static_cast<std::size_t>(bytes))
                     : std::string();
    }

private:
    void check(int result)
    {
        if (result != SQLITE_OK) fail(mDb, "bind");
    }

    sqlite3* mDb;
    sqlite3_stmt* mStatement = nullptr;
    int mBound = 0;
};

ScoreEntry readEntry(const Statement& statement)
{
    // Relies on the column order id, first name, last name, best score, which both queries for
    // entries must keep.
    return ScoreEntry{statement.integer(0), statement.text(1), statement.text(2), statement.integer(3)};
}

} // namespace

SqliteScoreStore::Connection::Connection(const std::string& path)
{
    // NOMUTEX turns off SQLite's own locking of a connection, so no two threads may use one at the
    // same time. The write mutex and the borrowing of readers see to that.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails: it holds the message and
        // still has to be closed.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
        throw StoreError("SQLite: cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    try {
        // WAL lets readers go on while a write commits. FULL syncs the log at each commit, so an
        // acknowledged score survives a power cut; this sync is the cost that group commits share.
        execute(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the connection is closed
        // here.
        sqlite3_close(db);
        throw;
    }
}

SqliteScoreStore::Connection::~Connection()
{
    sqlite3_close(db);
}

SqliteScoreStore::SqliteScoreStore(const std::string& path, int readers)
    : mPath(path), mWriter(path),
      mReaders(std::max(1, readers), [path] { return std::make_unique<Connection>(path); })
{
    execute(mWriter.db, kSchema);
}

SqliteScoreStore::~SqliteScoreStore() = default;

long long SqliteScoreStore::addPlayer(const std::string& firstName, const std::string& lastName,
                                      const StoredCredentials& credentials)
{
    // Held until the id is read: the last row id belongs to the connection, and another insert in
    // between would replace it.
    std::lock_guard<std::mutex> lock(mWriteMutex);
    Statement insert(mWriter.db, "INSERT INTO players (first_name, last_name, token_salt, token_hash)"
                                 " VALUES (?, ?, ?, ?)");
    insert.bind(firstName).bind(lastName).bind(credentials.salt).bind(credentials.hash);
    insert.step();
    return sqlite3_last_insert_rowid(mWriter.db);
}

std::optional<StoredCredentials> SqliteScoreStore::findCredentials(long long id)
{
    // Declared before the statement, so the statement is destroyed, and thereby finalized, first.
    auto reader = mReaders.borrow();
    Statement select(reader->db, "SELECT token_salt, token_hash FROM players WHERE id = ?");
    select.bind(id);
    if (!select.step()) return std::nullopt;
    return StoredCredentials{select.text(0), select.text(1)};
}

// Queues the score before waiting for the write mutex, which is what lets others commit it. If B,
// C and D queue up while A commits, B gets the mutex next and stores all three in one transaction;
// C and D then find theirs done. `done`, `best` and `error` are read and written under the write
// mutex.
std::optional<long long> SqliteScoreStore::submitScore(long long id, long long score)
{
    auto pending = std::make_shared<PendingScore>();
    pending->id = id;
    pending->score = score;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mPendingScores.push_back(pending);
    }
    std::lock_guard<std::mutex> lock(mWriteMutex);
    // The writer before us may have committed ours along with its own.
    if (!pending->done) commitPendingScores();
    if (!pending->error.empty()) throw StoreError(pending->error);
    return pending->best;
}

// The caller must hold the write mutex. The queue's mutex is held just for the swap, so new scores
// can queue up during the disk work and go into the next batch.
void SqliteScoreStore::commitPendingScores()
{
    std::vector<std::shared_ptr<PendingScore>> batch;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        batch.swap(mPendingScores);
    }
    try {
        // IMMEDIATE takes the write lock now, so waiting for another process happens here and not
        // halfway through the batch.
        execute(mWriter.db, "BEGIN IMMEDIATE");
        try {
            for (const auto& pending : batch) {
                Statement update(mWriter.db,
                                 "UPDATE players SET best_score = ?, best_at = strftime('%s','now')"
                                 " WHERE id = ? AND (best_score IS NULL OR best_score < ?)");
                // Changes nothing for an unknown player or a score that is not higher, so a tie
                // keeps its earlier time and rank. The select tells the two apart: with a best of
                // 500, a 400 answers 500, while an unknown player has no row and `best` stays
                // empty.
                update.bind(pending->score).bind(pending->id).bind(pending->score);
                update.step();
                Statement select(mWriter.db, "SELECT best_score FROM players WHERE id = ?");
                select.bind(pending->id);
                if (select.step()) pending->best = select.integer(0);
            }
            execute(mWriter.db, "COMMIT");
        } catch (...) {
            // The result is ignored so that the first error is the one passed on.
            sqlite3_exec(mWriter.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const StoreError& error) {
        // The batch is one transaction, so a failure stores none of it and each of its callers
        // must throw.
        for (const auto& pending : batch)
            pending->error = error.what();
    }
    // Set after a failure as well, so that waiting callers report the error instead of committing
    // again.
    for (const auto& pending : batch)
        pending->done = true;
}

std::vector<ScoreEntry> SqliteScoreStore::topScores(int limit)
{
    auto reader = mReaders.borrow();
    // `best_at` counts whole seconds, so the id settles ties within the same second and keeps the
    // order stable.
    Statement select(reader->db,
                     "SELECT id, first_name, last_name, best_score FROM players"
                     " WHERE best_score IS NOT NULL ORDER BY best_score DESC, best_at, id LIMIT ?");
    select.bind(static_cast<long long>(limit));
    std::vector<ScoreEntry> entries;
    while (select.step())
        entries.push_back(readEntry(select));
    return entries;
}

std::vector<ScoreEntry> SqliteScoreStore::scoresOf(const std::vector<long long>& ids)
{
    auto reader = mReaders.borrow();
    std::vector<ScoreEntry> entries;
    Statement select(reader->db, "SELECT id, first_name, last_name, best_score FROM players"
                                 " WHERE id IN (SELECT value FROM json_each(?)) AND best_score IS NOT NULL"
                                 " ORDER BY best_score DESC, best_at, id");
    // The ids travel as one JSON array, such as [3,8], so a single parameter serves a list of any
    // length. Duplicates yield one row, and an empty list becomes [] and matches nobody.
    std::string list = "[";
    for (std::size_t i = 0; i < ids.size(); ++i)
        list += (i ? "," : "") + std::to_string(ids[i]);
    list += "]";
    select.bind(list);
    while (select.step())
        entries.push_back(readEntry(select));
    return entries;
}

bool SqliteScoreStore::isHealthy()
{
    // Failing to borrow a connection with a StoreError counts as unhealthy, just like a failing
    // query.
    try {
        auto reader = mReaders.borrow();
        Statement select(reader->db, "SELECT 1");
        return select.step();
    } catch (const StoreError&) {
        return false;
    }
}

} // namespace server
