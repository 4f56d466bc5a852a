/*
 * Keeps string values by key in one SQLite table and goes on answering from memory while the file
 * cannot be used. The public operations lock mMutex, and the private helpers run with it held, so
 * a helper must not call a public method. Reads and writes pass through reachableLocked(), which
 * opens the file when needed and first writes what is waiting. isDamage() splits failures in two:
 * a damaged file is moved aside for a new one, an unreachable one is tried again later. mKnown
 * holds the last known values, mPending those not yet saved, and mUnread the keys whose stored
 * value could not be read.
 */
#include "desktop/activity/SqliteKeyValueStore.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

const char* const kCreateTable = "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, "
                                 "value TEXT NOT NULL) WITHOUT ROWID";
const char* const kSelect = "SELECT value FROM entries WHERE key = ?1";
// ON CONFLICT needs the primary key from kCreateTable. An existing table without it makes
// preparing this statement fail, which openOnce() treats as damage.
const char* const kUpsert = "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// A store out of reach for now (locked, an I/O error, no room, no permission) may be reached
// later; any other failure on our own statements means a file whose content cannot be used
// (damaged, not a database, a format this SQLite cannot read).
bool isDamage(int code)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
    case SQLITE_AUTH:
        return false;
    default:
        return true;
    }
}

bool fileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// -1 when there is no file.
long long fileSize(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// Runs one statement to its end; `firstValue` receives the first column of its first row.
int runStatement(sqlite3* database, const char* sql, std::string* firstValue = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    bool first = true;
    // Goes on after the first row, so that the statement finishes and a late error is still seen.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            firstValue->assign(text ? reinterpret_cast<const char*>(text) : "");
        }
        first = false;
    }
    sqlite3_finalize(statement);
    // Turns the normal end into SQLITE_OK, so callers compare with one value whether preparing or
    // stepping failed.
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

} // namespace

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    close();
}

bool SqliteKeyValueStore::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mMutex);
    closeLocked();
    mPath = path;
    // Lets the new path be tried at once, without waiting out the retry interval of an earlier
    // one.
    mUnreachable = false;
    return reachableLocked();
}

void SqliteKeyValueStore::close()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Closing does not reopen a file that is out of reach; it makes one last attempt on an open
    // connection. If that fails, the connection is closed and the checkpoint below does nothing.
    if (mDatabase && !mPending.empty()) writePendingLocked();
    if (!mPending.empty()) {
        engine::logError("KeyValueStore: %zu values could not be saved in %s before closing", mPending.size(),
                         mPath.c_str());
    }
    checkpointLocked(SQLITE_CHECKPOINT_TRUNCATE);
    closeLocked();
}

bool SqliteKeyValueStore::isOpen() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDatabase != nullptr;
}

bool SqliteKeyValueStore::canSave() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Not the same as isOpen(): a database closed as damaged still counts as able to save, because
    // the next access opens it again or starts a new one.
    return !mUnreachable;
}

void SqliteKeyValueStore::checkpoint()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A failed write closes the database, and checkpointLocked() then returns at its first test.
    if (mDatabase) writePendingLocked();
    checkpointLocked(SQLITE_CHECKPOINT_TRUNCATE);
}

void SqliteKeyValueStore::checkpointLocked(int mode)
{
    if (!mDatabase) return;
    // The truncating mode waits for other users and cuts the log to zero bytes; the passive mode
    // copies what it can without waiting.
    int code = sqlite3_wal_checkpoint_v2(mDatabase, nullptr, mode, nullptr, nullptr);
    if (code != SQLITE_OK) {
        engine::logWarning("KeyValueStore: could not checkpoint %s: %s", mPath.c_str(), sqlite3_errstr(code));
        return;
    }
    // Reset only on success, so after a failure the next write tries the checkpoint again.
    mWritesSinceCheckpoint = 0;
}

bool SqliteKeyValueStore::ensureOpenLocked()
{
    if (mDatabase) return true;
    if (mPath.empty()) return false;
    std::string reason;
    // Starts as damaged so that the branch that skips openOnce() goes straight to moving the files
    // aside.
    OpenResult result = OpenResult::eDamaged;
    // SQLite drops a log whose main file is empty: the values only the log holds would be
    // lost without a word.
    long long walBytes = fileSize(mPath + "-wal");
    // A missing main file has size -1 and is caught as well: -1 or 0 bytes beside a log of 4152
    // bytes counts as damage.
    if (fileSize(mPath) <= 0 && walBytes > 0)
        reason = "the file is empty but its write-ahead log holds " + std::to_string(walBytes) + " bytes";
    else
        result = openOnce(reason);
    // Tried once more and no further. If the second open fails too, for example because the file
    // could not be moved, the store is marked unreachable.
    if (result == OpenResult::eDamaged) {
        moveDamagedFiles(reason);
        result = openOnce(reason);
    }
    if (result != OpenResult::eOpened) {
        closeLocked();
        markUnreachable("cannot be opened (" + reason + ")");
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::reachableLocked()
{
    // Until the next attempt is due, calls return at once and do not wait on the file each time.
    if (mUnreachable && Clock::now() < mNextAttempt) return false;
    bool retrying = mUnreachable;
    // Waiting values are written before the caller's own operation, so a read finds them and a
    // newer value for the same key lands last.
    if (!ensureOpenLocked() || !writePendingLocked()) return false;
    if (retrying) {
        // Cleared only after both opening and writing worked. Until then openOnce() uses the retry
        // timeout, so the normal one has to be set on this connection now.
        mUnreachable = false;
        sqlite3_busy_timeout(mDatabase, mTiming.busyTimeoutMs);
        engine::logWarning("KeyValueStore: %s can be read and written again; progress is saved",
                           mPath.c_str());
    }
    return true;
}

void SqliteKeyValueStore::markUnreachable(const std::string& reason)
{
    // The next attempt starts with a new connection.
    closeLocked();
    mUnreachable = true;
    mNextAttempt = Clock::now() + std::chrono::milliseconds(mTiming.retryIntervalMs);
    // Later failures still move the next attempt, but the message is not repeated.
    if (mToldPlayer) return;
    mToldPlayer = true;
    engine::logWarning(
        "KeyValueStore: progress cannot be saved: the store %s %s; the last known values are kept and it "
        "is tried again every %d ms",
        mPath.c_str(), reason.c_str(), mTiming.retryIntervalMs);
}

bool SqliteKeyValueStore::writePendingLocked()
{
    while (!mPending.empty()) {
        auto first = mPending.begin();
        int code = stepUpsert(first->first, first->second);
        if (code != SQLITE_DONE) {
            handleFailure(code, "store", first->first);
            return false;
        }
        // Removed only once it is written, so a failure part way keeps this value and the rest for
        // later.
        mPending.erase(first);
    }
    return true;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::openOnce(std::string& reason)
{
    closeLocked();
    int code =
        sqlite3_open_v2(mPath.c_str(), &mDatabase, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it holds the message and must
        // be closed. Without one, only the code can be described.
        reason = mDatabase ? sqlite3_errmsg(mDatabase) : sqlite3_errstr(code);
        closeLocked();
        return isDamage(code) ? OpenResult::eDamaged : OpenResult::eFailed;
    }
    sqlite3_extended_result_codes(mDatabase, 1);
    sqlite3_busy_timeout(mDatabase, mUnreachable ? mTiming.retryBusyTimeoutMs : mTiming.busyTimeoutMs);
    std::string mode;
    code = runStatement(mDatabase, "PRAGMA journal_mode=WAL", &mode);
    if (code == SQLITE_OK && mode != "wal") {
        engine::logWarning("KeyValueStore: %s keeps journal mode \"%s\"", mPath.c_str(), mode.c_str());
    }
    // In WAL mode this syncs the log at each commit, so a value reported as saved survives a power
    // loss.
    if (code == SQLITE_OK) code = runStatement(mDatabase, "PRAGMA synchronous=FULL");
    std::string check;
    if (code == SQLITE_OK) code = runStatement(mDatabase, "PRAGMA quick_check", &check);
    // quick_check reports problems as rows while the statement itself succeeds; a sound file gives
    // the single row "ok".
    if (code == SQLITE_OK && check != "ok") {
        reason = "integrity check: " + check;
        closeLocked();
        return OpenResult::eDamaged;
    }
    if (code == SQLITE_OK) code = runStatement(mDatabase, kCreateTable);
    if (code != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before closing.
        reason = sqlite3_errmsg(mDatabase);
        closeLocked();
        return isDamage(code) ? OpenResult::eDamaged : OpenResult::eFailed;
    }
    // A sound database whose table is not ours cannot be used either.
    if (!prepareStatements(reason)) {
        closeLocked();
        return OpenResult::eDamaged;
    }
    return OpenResult::eOpened;
}

bool SqliteKeyValueStore::prepareStatements(std::string& reason)
{
    // Both statements are kept for reuse until closeLocked(), which also finalizes the first if
    // only the second fails.
    if (sqlite3_prepare_v2(mDatabase, kSelect, -1, &mSelect, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(mDatabase, kUpsert, -1, &mUpsert, nullptr) != SQLITE_OK) {
        reason = std::string("unexpected layout: ") + sqlite3_errmsg(mDatabase);
        return false;
    }
    return true;
}

void SqliteKeyValueStore::closeLocked()
{
    // Finalizing a null statement does nothing, so this may run in any state and more than once.
    sqlite3_finalize(mSelect);
    sqlite3_finalize(mUpsert);
    mSelect = nullptr;
    mUpsert = nullptr;
    if (mDatabase) sqlite3_close_v2(mDatabase);
    mDatabase = nullptr;
}

std::string SqliteKeyValueStore::damagedPathFor(const std::string& path)
{
    // Takes the first free number: with ".damaged-1" present it returns ".damaged-2", so an
    // earlier damaged file is not overwritten.
    for (int n = 1;; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        if (!fileExists(candidate)) return candidate;
    }
}

void SqliteKeyValueStore::moveDamagedFiles(const std::string& reason)
{
    closeLocked();
    std::string target = damagedPathFor(mPath);
    // The main file may be missing when only its log is left. If the rename fails, nothing has
    // moved, and the caller opens the same file again.
    if (fileExists(mPath) && std::rename(mPath.c_str(), target.c_str()) != 0) {
        engine::logError("KeyValueStore: %s is damaged (%s) and could not be moved aside", mPath.c_str(),
                         reason.c_str());
        return;
    }
    // The damaged file's log goes with it; its shared-memory index is rebuilt by SQLite.
    std::string wal = mPath + "-wal";
    // The log keeps the name SQLite expects beside the moved file. Left behind, it would lie next
    // to the new store under that store's own log name.
    if (fileExists(wal)) std::rename(wal.c_str(), (target + "-wal").c_str());
    std::remove((mPath + "-shm").c_str());
    engine::logWarning("KeyValueStore: %s is damaged (%s): moved it to %s and started a new store",
                       mPath.c_str(), reason.c_str(), target.c_str());
}

void SqliteKeyValueStore::handleFailure(int code, const char* what, const std::string& key)
{
    engine::logError("KeyValueStore: could not %s %s in %s: %s", what, key.c_str(), mPath.c_str(),
                     sqlite3_errstr(code));
    // After damage the connection is only closed, with no waiting time: the next access reopens
    // the file, and the checks in openOnce() decide whether it is moved. Any other failure starts
    // the retry interval.
    if (isDamage(code))
        closeLocked();
    else
        markUnreachable(std::string(std::strcmp(what, "read") == 0 ? "cannot be read" : "cannot be written") +
                        " (" + sqlite3_errstr(code) + ")");
}

bool SqliteKeyValueStore::get(const std::string& key, std::string& value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Stands for a store that was not reached, so the code below falls through to the remembered
    // values.
    int code = SQLITE_ERROR;
    if (reachableLocked()) {
        sqlite3_bind_text(mSelect, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        code = sqlite3_step(mSelect);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(mSelect, 0);
            // The length is given explicitly, so a value may contain zero bytes. It is copied
            // before the reset, which invalidates the text pointer.
            int bytes = sqlite3_column_bytes(mSelect, 0);
            value.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(bytes));
        }
        // Also ends the read, which would otherwise hold back checkpoints.
        sqlite3_reset(mSelect);
        sqlite3_clear_bindings(mSelect);
        if (code != SQLITE_ROW && code != SQLITE_DONE) handleFailure(code, "read", key);
    }
    // SQLITE_DONE is a definite answer too: the key is not stored, so any remembered value goes.
    if (code == SQLITE_ROW || code == SQLITE_DONE) {
        mUnread.erase(key);
        if (code == SQLITE_ROW)
            mKnown[key] = value;
        else
            mKnown.erase(key);
        return code == SQLITE_ROW;
    }
    auto known = mKnown.find(key);
    if (known != mKnown.end()) {
        value = known->second;
        return true;
    }
    // The caller sees the same result as for a missing key. Marking the key makes set() refuse it
    // until a read succeeds, so a default chosen now cannot overwrite the stored value.
    mUnread.insert(key);
    return false;
}

bool SqliteKeyValueStore::readAll(std::map<std::string, std::string>& entries)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Unlike get(), this does not fall back on remembered values.
    if (!reachableLocked()) return false;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(mDatabase, "SELECT key, value FROM entries", -1, &statement, nullptr);
    // Collected separately, so a failure half way leaves the caller's map unchanged.
    std::map<std::string, std::string> found;
    // Entered with SQLITE_OK from preparing and repeated for each row; if preparing failed, the
    // loop is skipped and its code is handled below.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code != SQLITE_ROW) break;
        auto column = [statement](int index) {
            const unsigned char* text = sqlite3_column_text(statement, index);
            const int bytes = sqlite3_column_bytes(statement, index);
            return std::string(text ? reinterpret_cast<const char*>(text) : "",
                               static_cast<std::size_t>(bytes));
        };
        found[column(0)] = column(1);
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        handleFailure(code, "read", "(every key)");
        return false;
    }
    entries = std::move(found);
    return true;
}

int SqliteKeyValueStore::stepUpsert(const std::string& key, const std::string& value)
{
    sqlite3_bind_text(mUpsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(mUpsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    int code = sqlite3_step(mUpsert);
    sqlite3_reset(mUpsert);
    sqlite3_clear_bindings(mUpsert);
    // Counts successful writes only: with a limit of 100, the hundredth starts a checkpoint. A
    // failed checkpoint does not change the result of the write, which is already done.
    if (code == SQLITE_DONE && ++mWritesSinceCheckpoint >= mTiming.writesPerCheckpoint)
        checkpointLocked(SQLITE_CHECKPOINT_PASSIVE);
    return code;
}

bool SqliteKeyValueStore::set(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mUnread.count(key)) {
        engine::logWarning("KeyValueStore: %s is not written: its stored value could not be read",
                           key.c_str());
        // Here false means the value is dropped; at the end of the method it means the value is
        // waiting to be saved.
        return false;
    }
    // Remembered before it is saved, so get() returns the new value even while the file is out of
    // reach.
    mKnown[key] = value;
    // A damaged database closes itself on the first attempt; the second runs on a new store.
    for (int attempt = 0; attempt < 2 && reachableLocked(); ++attempt) {
        int code = stepUpsert(key, value);
        if (code == SQLITE_DONE) return true;
        handleFailure(code, "store", key);
        // The store has just been marked unreachable, so a second attempt now would serve nothing.
        if (!isDamage(code)) break;
    }
    // Holds one value per key, the newest; writePendingLocked() saves it once the store is
    // reachable.
    mPending[key] = value;
    engine::logWarning("KeyValueStore: %s is kept in memory until the store can be written", key.c_str());
    return false;
}
