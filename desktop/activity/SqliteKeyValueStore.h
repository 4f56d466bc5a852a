#pragma once

#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A durable key-value store in one SQLite file: write-ahead log with full sync, so a value
// whose set() returned true survives a crash of the process (or of the machine); every access
// is a prepared statement with bound parameters; other processes' locks are waited for.
// A file that is not a sound database is moved aside (logged) and a new store started, so a
// damaged save never stops the game. Safe to call from several threads.
class SqliteKeyValueStore {
public:
    // How long an access waits for another connection's lock.
    static constexpr int kBusyTimeoutMs = 5000;

    SqliteKeyValueStore() = default;
    ~SqliteKeyValueStore();
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // Opens or creates the store at `path`. False (logged) when no store can be opened there;
    // the store then holds nothing and accepts nothing.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    const std::string& getPath() const { return mPath; }

    // False when nothing is stored for `key` or the store cannot be read.
    bool get(const std::string& key, std::string& value);
    // True once the value is committed to disk; false (logged) when it could not be.
    bool set(const std::string& key, const std::string& value);

    // Where a damaged file at `path` was moved: "<path>.damaged-<n>" (the first free n).
    static std::string damagedPathFor(const std::string& path);

private:
    enum class OpenResult { eOpened, eDamaged, eFailed };

    OpenResult openOnce(std::string& reason);
    bool prepareStatements(std::string& reason);
    void closeLocked();
    void moveDamagedFiles(const std::string& reason);
    bool ensureOpenLocked();
    // After a failed step: a damaged database is closed so that the next access reopens it.
    void handleFailure(int code, const char* what, const std::string& key);

    mutable std::mutex mMutex;
    std::string mPath;
    sqlite3* mDatabase = nullptr;
    sqlite3_stmt* mSelect = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
};
