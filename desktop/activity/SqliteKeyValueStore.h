#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// A durable key-value store in one SQLite file: write-ahead log with full sync, so a value
// whose set() returned true survives a crash of the process (or of the machine); every access
// is a prepared statement with bound parameters; other processes' locks are waited for.
// The log is copied into the main file after every burst of writes and by checkpoint()
// (going to the background) and close() (exit), so acknowledged values do not live in the log
// alone for long.
// A file that is not a sound database, or an empty file beside a log that is not, is moved
// aside with its log (logged) and a new store started, so a damaged save never stops the game.
// A store that cannot be read or written (locked by another process, an I/O error) is not
// taken for an empty one: the values last read or written are kept and answered, writes wait
// in memory, the store is tried again at intervals, and the player is told once that progress
// cannot be saved. A key whose stored value could not be read is never written over.
// Safe to call from several threads.
class SqliteKeyValueStore {
public:
    struct Timing {
        int busyTimeoutMs = 2000;     // how long an access waits for another connection's lock
        int retryBusyTimeoutMs = 50;  // the same, while the store is out of reach
        int retryIntervalMs = 2000;   // how often a store out of reach is tried again
        int writesPerCheckpoint = 32; // a burst of writes ends with a checkpoint
    };

    SqliteKeyValueStore() = default;
    explicit SqliteKeyValueStore(const Timing& timing) : mTiming(timing) {}
    ~SqliteKeyValueStore();
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // Opens or creates the store at `path`. False (logged) when no store can be opened there
    // now; later accesses try again.
    bool open(const std::string& path);
    // Checkpoints, then closes.
    void close();
    bool isOpen() const;
    const std::string& getPath() const { return mPath; }

    // The stored value; while the store cannot be read, the last value read or written.
    // False when nothing is stored for `key`, or nothing is known of it.
    bool get(const std::string& key, std::string& value);
    // True once the value is committed to disk. False (logged) when it could not be: the value
    // is then kept (get answers it) and written when the store can be written again, unless
    // the stored value of `key` could not be read, in which case nothing is written.
    bool set(const std::string& key, const std::string& value);
    // Every stored key and its value; false (and `entries` left as it was) while the store
    // cannot be read.
    bool readAll(std::map<std::string, std::string>& entries);
    // Copies the log into the main file and empties it.
    void checkpoint();
    // False while the store cannot be read or written.
    bool canSave() const;

    // Where a damaged file at `path` was moved: "<path>.damaged-<n>" (the first free n).
    static std::string damagedPathFor(const std::string& path);

private:
    enum class OpenResult { eOpened, eDamaged, eFailed };
    using Clock = std::chrono::steady_clock;

    OpenResult openOnce(std::string& reason);
    bool prepareStatements(std::string& reason);
    void closeLocked();
    void moveDamagedFiles(const std::string& reason);
    bool ensureOpenLocked();
    // Open, and any waiting writes written; false while the store is out of reach.
    bool reachableLocked();
    void markUnreachable(const std::string& reason);
    bool writePendingLocked();
    int stepUpsert(const std::string& key, const std::string& value);
    void checkpointLocked(int mode);
    // After a failed step: a damaged database is closed so that the next access reopens it,
    // any other failure makes the store out of reach.
    void handleFailure(int code, const char* what, const std::string& key);

    Timing mTiming;
    mutable std::mutex mMutex;
    std::string mPath;
    sqlite3* mDatabase = nullptr;
    sqlite3_stmt* mSelect = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    int mWritesSinceCheckpoint = 0;

    bool mUnreachable = false;
    bool mToldPlayer = false;
    Clock::time_point mNextAttempt;
    std::unordered_map<std::string, std::string> mKnown; // last values read or written
    std::map<std::string, std::string> mPending;         // written while out of reach
    std::set<std::string> mUnread;                       // stored values that could not be read
};
