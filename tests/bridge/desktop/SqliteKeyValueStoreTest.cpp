/*
 * Checks that a key-value store on SQLite never loses a value it has acknowledged and never
 * destroys a file it cannot use. Each test works on a path in its own temporary folder and brings
 * the file into some state: killed writers, junk bytes, damaged pages, a foreign layout, or a lock
 * held by another connection. It then opens a store there and compares the values, the log
 * messages and the files left on disk. Raw SQLite connections and plain file copies serve as a
 * second view, because the store also answers from memory.
 */
#include "desktop/activity/SqliteKeyValueStore.h"
#include "tests/bridge/TempDirectory.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Reads the bytes unchanged, so moved files can be compared exactly. A file that cannot be opened
// gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content; the stream closes on return, so the bytes are in the file before a
// store opens it.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    // Turns a failed read into a visible marker, which keeps a missing key apart from a stored
    // empty value.
    std::string get(SqliteKeyValueStore& store, const std::string& key)
    {
        std::string value = "<none>";
        return store.get(key, value) ? value : "<none>";
    }

    TempDirectory directory;
    // Built from directory, so it has to be declared after it.
    std::string path = directory.file("store.sqlite");
};

TEST_F(SqliteKeyValueStoreTest, StoresOverwritesAndKeepsValuesAcrossReopening)
{
    // Values that break careless storage: an empty text, SQL in both key and value, a four-byte
    // UTF-8 character, control characters and a text of one mebibyte.
    const std::pair<std::string, std::string> values[] = {
        {"coinsBalance", "1000"},
        {"empty", ""},
        {"'; DROP TABLE entries; --", "\" OR 1=1 --"},
        {"cow \xF0\x9F\x90\x84", "line\nbreak\ttab"},
        {"big", std::string(1 << 20, 'x')},
    };
    {
        // The inner scope destroys this store, so the second one has to read everything from the
        // file.
        SqliteKeyValueStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_EQ(get(store, "coinsBalance"), "<none>");
        for (const auto& [key, value] : values)
            EXPECT_TRUE(store.set(key, value));
        EXPECT_TRUE(store.set("coinsBalance", "1250"));
    }
    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(get(store, "coinsBalance"), "1250");
    // Starts at 1 because entry 0, coinsBalance, was overwritten with 1250 and is checked above.
    for (std::size_t i = 1; i < std::size(values); ++i)
        EXPECT_EQ(get(store, values[i].first), values[i].second);
    EXPECT_EQ(get(store, "never written"), "<none>");
}

TEST_F(SqliteKeyValueStoreTest, TheFileUsesAWriteAheadLog)
{
    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.set("k", "v"));
    // The journal mode is recorded in the database file, so an independent connection reports what
    // the store has set.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(other);
}

// A child writes values and acknowledges each one once set() has returned; it is killed
// while writing. Every acknowledged value must be there afterwards, and the store must open
// without being taken for damaged.
TEST_F(SqliteKeyValueStoreTest, EveryAcknowledgedValueSurvivesAKilledProcess)
{
    // All rounds use the same file, so the later ones also open a store that has already survived
    // a kill. Keys carry the round's number, as in "key 40-0", so that rounds do not overwrite
    // each other.
    for (int killAfter : {1, 40, 150}) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SqliteKeyValueStore store;
            if (!store.open(path)) ::_exit(2);
            // The child never leaves this loop except through _exit or the kill. It must not
            // return into the test, where it would run the parent's checks and remove the shared
            // temporary folder.
            for (int i = 0;; ++i) {
                std::string round = std::to_string(killAfter) + "-" + std::to_string(i);
                // The numbered key is written before the "last" key, and the acknowledgement
                // follows both, so a received i vouches for both values.
                if (!store.set("key " + round, "value " + round) ||
                    !store.set("last " + std::to_string(killAfter), std::to_string(i)))
                    ::_exit(3);
                // A write this small to a pipe is atomic, so the kill cannot leave half a number
                // for the parent to read.
                if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(pipeEnds[1]);
        int acknowledged = -1;
        int received = 0;
        // Also ends when the child dies early, because the parent has closed its own writing end
        // and read() then reports the end of the pipe.
        while (received < killAfter &&
               ::read(pipeEnds[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) {
            ++received;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A normal exit means that the child gave up: code 2 for opening, 3 for a failed set and 4
        // for the pipe.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        // Acknowledgements already in the pipe count too.
        int late = 0;
        while (::read(pipeEnds[0], &late, sizeof late) == sizeof late)
            acknowledged = late;
        ::close(pipeEnds[0]);
        // Numbers start at 0, so after 40 acknowledgements the last one is at least 39.
        ASSERT_GE(acknowledged, killAfter - 1);

        engine::testing::LogCapture log;
        SqliteKeyValueStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_FALSE(log.contains("damaged"));
        for (int i = 0; i <= acknowledged; ++i) {
            std::string round = std::to_string(killAfter) + "-" + std::to_string(i);
            ASSERT_EQ(get(store, "key " + round), "value " + round) << round;
        }
        // May be greater: the kill can fall between a finished set() and its acknowledgement, so
        // that the file says 42 while the parent has only heard of 41.
        EXPECT_GE(std::stoi(get(store, "last " + std::to_string(killAfter))), acknowledged);
    }
}

TEST_F(SqliteKeyValueStoreTest, AFileThatIsNoDatabaseIsMovedAsideAndANewStoreStarted)
{
    const std::string junk = "this is not a database, it is a cow\n" + std::string(5000, '\x7f');
    writeFile(path, junk);
    // Has to exist before open(), since the messages are written while the file is being examined.
    engine::testing::LogCapture log;
    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(log.contains("is damaged"));
    EXPECT_TRUE(log.contains("started a new store"));
    // The moved file must keep its bytes, so that something may still be recovered from it.
    EXPECT_EQ(readFile(path + ".damaged-1"), junk);
    EXPECT_EQ(get(store, "coinsBalance"), "<none>");
    EXPECT_TRUE(store.set("coinsBalance", "7"));
    EXPECT_EQ(get(store, "coinsBalance"), "7");
}

TEST_F(SqliteKeyValueStoreTest, ADatabaseWithDamagedPagesIsMovedAside)
{
    {
        SqliteKeyValueStore store;
        ASSERT_TRUE(store.open(path));
        ASSERT_TRUE(store.set("key 1", "v"));
    }
    // Enough rows for many pages, in one transaction.
    sqlite3* filler = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &filler), SQLITE_OK);
    // The rows run from 2 to 3000, because the store has already written "key 1" and a duplicate
    // could make the whole insert fail.
    ASSERT_EQ(
        sqlite3_exec(filler,
                     "BEGIN; WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO entries SELECT 'key ' || i, printf('%040d', i) FROM n; COMMIT",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(filler); // the last connection checkpoints the log into the file
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 8u * 4096u);
    // With pages of 4096 bytes this overwrites pages 3 to 6, bytes 8192 to 24575. The first page
    // and its header stay intact, so the damage only shows when the store looks further than the
    // header.
    for (std::size_t i = 2 * 4096; i < 6 * 4096; ++i)
        bytes[i] = '\xa5';
    writeFile(path, bytes);

    engine::testing::LogCapture log;
    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(log.contains("is damaged"));
    EXPECT_EQ(readFile(path + ".damaged-1"), bytes);
    // The new store starts empty; nothing is salvaged from the damaged one.
    EXPECT_EQ(get(store, "key 1"), "<none>");
    EXPECT_TRUE(store.set("key 1", "again"));
}

// Found by fuzzing: such a file used to count as a store out of reach, so nothing was ever
// saved again.
TEST_F(SqliteKeyValueStoreTest, AFileInAFormatThisSqliteCannotReadIsMovedAside)
{
    {
        SqliteKeyValueStore store;
        ASSERT_TRUE(store.open(path));
        ASSERT_TRUE(store.set("coinsBalance", "5"));
    }
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 100u);
    // The schema format is a four-byte big-endian number at offset 44 of the header, so byte 47 is
    // its lowest byte. It becomes 212, while SQLite defines formats 1 to 4.
    bytes[47] = static_cast<char>(0xd4); // a schema format this SQLite does not know
    writeFile(path, bytes);

    engine::testing::LogCapture log;
    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(log.contains("is damaged (unsupported file format)"));
    EXPECT_FALSE(log.contains("progress cannot be saved"));
    EXPECT_EQ(readFile(path + ".damaged-1"), bytes);
    // The new store must be fully usable, not merely open.
    EXPECT_TRUE(store.canSave());
    EXPECT_TRUE(store.set("coinsBalance", "6"));
}

TEST_F(SqliteKeyValueStoreTest, ADatabaseOfAnotherLayoutIsMovedAsideNotChanged)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A sound SQLite database whose table has the expected name but other columns, so only a check
    // of the layout can turn it away.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE entries (name TEXT); INSERT INTO entries VALUES ('mine')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(store.set("k", "v"));
    EXPECT_EQ(get(store, "k"), "v");
    // The other database is kept as it was.
    ASSERT_EQ(sqlite3_open_v2((path + ".damaged-1").c_str(), &other, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT name FROM entries", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "mine");
    sqlite3_finalize(statement);
    sqlite3_close(other);
}

TEST_F(SqliteKeyValueStoreTest, DamagedFilesAreNumberedAndNeverOverwritten)
{
    writeFile(path, "first junk");
    {
        SqliteKeyValueStore store;
        ASSERT_TRUE(store.open(path));
    }
    // The first store left a new database at this path. Its log and shared-memory file go too, so
    // that the second junk file stands alone.
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    writeFile(path, "second junk");
    {
        SqliteKeyValueStore store;
        ASSERT_TRUE(store.open(path));
    }
    EXPECT_EQ(readFile(path + ".damaged-1"), "first junk");
    // The first free number is taken, so the earlier file keeps its name and content.
    EXPECT_EQ(readFile(path + ".damaged-2"), "second junk");
}

TEST_F(SqliteKeyValueStoreTest, AStoreThatCannotBeOpenedReadsNothingAndSavesNothing)
{
    // One path lies in a folder that does not exist, the other is itself a folder. Neither is a
    // damaged file, so nothing may be moved aside, as the last check of the loop confirms.
    for (const std::string& bad : {directory.file("missing/folder/store.sqlite"), directory.path()}) {
        engine::testing::LogCapture log;
        SqliteKeyValueStore store;
        EXPECT_FALSE(store.open(bad));
        EXPECT_TRUE(log.contains("progress cannot be saved"));
        EXPECT_TRUE(log.contains("cannot be opened"));
        EXPECT_FALSE(store.canSave());
        // A failed get() must leave the caller's variable alone, so that a default placed there
        // beforehand survives.
        std::string value = "untouched";
        EXPECT_FALSE(store.get("k", value));
        EXPECT_EQ(value, "untouched");
        EXPECT_FALSE(store.set("other", "v"));
        EXPECT_TRUE(log.contains("other is kept in memory"));
        EXPECT_FALSE(std::filesystem::exists(bad + ".damaged-1"));
    }
}

TEST_F(SqliteKeyValueStoreTest, AWriteWaitsForAnotherConnectionsLock)
{
    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(path));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // The store has its default timing here, whose wait has to outlast the 200 ms for which the
    // lock is held.
    EXPECT_TRUE(store.set("k", "after the lock"));
    // The thread still uses the connection, so it must end before the connection is closed.
    holder.join();
    sqlite3_close(other);
    EXPECT_EQ(get(store, "k"), "after the lock");
}

// Quick timings, so that waits for locks and retries take milliseconds.
SqliteKeyValueStore::Timing quickTiming(int writesPerCheckpoint = 32)
{
    SqliteKeyValueStore::Timing timing;
    timing.busyTimeoutMs = 100;
    timing.retryBusyTimeoutMs = 10;
    // Tests that expect a retry sleep for 150 ms first, which is safely past this interval.
    timing.retryIntervalMs = 100;
    timing.writesPerCheckpoint = writesPerCheckpoint;
    return timing;
}

// What the main file alone holds, as if its log were lost.
std::string valueInMainFileAlone(const std::string& path, const std::string& copyPath, const std::string& key)
{
    std::filesystem::copy_file(path, copyPath, std::filesystem::copy_options::overwrite_existing);
    // Opening an earlier copy may have left a log under this name, and SQLite could apply it to
    // the new copy.
    std::filesystem::remove(copyPath + "-wal");
    SqliteKeyValueStore copy;
    std::string value = "<none>";
    if (!copy.open(copyPath) || !copy.get(key, value)) value = "<none>";
    return value;
}

// Reads through a connection of its own, so it sees what is committed in the file or its log and
// not what the store merely keeps in memory.
std::string valueOnDisk(const std::string& path, const std::string& key)
{
    sqlite3* other = nullptr;
    std::string value = "<none>";
    if (sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(other, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a handle even when opening fails, and closing a null one does
    // nothing.
    sqlite3_close(other);
    return value;
}

TEST_F(SqliteKeyValueStoreTest, AcknowledgedValuesReachTheMainFileAfterABurstOnCheckpointAndOnClose)
{
    const std::string copy = directory.file("copy.sqlite");
    // With a checkpoint after every ten writes, 25 writes cause two of them, after value 10 and
    // after value 20.
    SqliteKeyValueStore store(quickTiming(10));
    ASSERT_TRUE(store.open(path));
    for (int i = 1; i <= 25; ++i)
        ASSERT_TRUE(store.set("value " + std::to_string(i), std::to_string(i)));
    // Two bursts of ten are in the main file; the last five only in the log so far.
    EXPECT_EQ(valueInMainFileAlone(path, copy, "value 20"), "20");
    EXPECT_EQ(valueInMainFileAlone(path, copy, "value 25"), "<none>");
    store.checkpoint();
    EXPECT_EQ(valueInMainFileAlone(path, copy, "value 25"), "25");
    // The checkpoint also cuts the log down to nothing, beyond copying its pages into the main
    // file.
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);

    // Written after the checkpoint and too few to cause another, so only close() can bring it into
    // the main file.
    ASSERT_TRUE(store.set("at exit", "yes"));
    store.close();
    EXPECT_EQ(valueInMainFileAlone(path, copy, "at exit"), "yes");
}

// A process that dies leaves its acknowledged values in the log; if the main file is then
// emptied, SQLite would drop the log on opening and the values would be gone without a word.
TEST_F(SqliteKeyValueStoreTest, AnEmptyMainFileBesideALogIsMovedAsideWithItsLog)
{
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The limit of 1000 lies above the 200 writes, so the store makes no checkpoint of its own
        // and the values stay in the log.
        SqliteKeyValueStore store(quickTiming(1000));
        if (!store.open(path)) ::_exit(2);
        for (int i = 0; i < 200; ++i) {
            if (!store.set("key " + std::to_string(i), "value")) ::_exit(3);
        }
        ::_exit(0); // no close: the log is left as a crash leaves it
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
    // Taken before the store opens, to prove later that the log was moved without a change.
    const std::string log = readFile(path + "-wal");
    writeFile(path, "");

    engine::testing::LogCapture capture;
    SqliteKeyValueStore store(quickTiming());
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(capture.contains("is damaged (the file is empty but its write-ahead log holds"));
    EXPECT_TRUE(capture.contains("moved it to " + path + ".damaged-1"));
    EXPECT_EQ(readFile(path + ".damaged-1"), "");
    EXPECT_EQ(readFile(path + ".damaged-1-wal"), log);
    EXPECT_TRUE(store.set("k", "v"));
    EXPECT_EQ(get(store, "k"), "v");
}

// Another process holds the file with an exclusive lock while the game starts again.
TEST_F(SqliteKeyValueStoreTest, ALockedStoreKeepsTheLastKnownValuesAndNeverWritesOverUnreadOnes)
{
    SqliteKeyValueStore store(quickTiming());
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.set("coins", "100"));
    ASSERT_TRUE(store.set("gems", "42"));
    // The same object is opened again below; the values it has read or written must outlive the
    // close.
    store.close();

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode the lock stays after COMMIT until the connection closes. The
    // update sets a value to itself, only to obtain the lock without changing data.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE entries SET value = value WHERE key = 'gems'; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    engine::testing::LogCapture log;
    EXPECT_FALSE(store.open(path));
    EXPECT_FALSE(store.canSave());
    EXPECT_EQ(get(store, "coins"), "100"); // last known
    EXPECT_EQ(get(store, "gems"), "42");   // known from before too
    EXPECT_EQ(get(store, "stars"), "<none>");
    EXPECT_FALSE(store.set("stars", "1")); // "stars" could not be read: a default must not replace it
    EXPECT_TRUE(log.contains("stars is not written"));
    // The value is not saved, yet it replaces 100 in memory. This is allowed because "coins" was
    // known before, unlike "stars".
    EXPECT_FALSE(store.set("coins", "150"));
    EXPECT_EQ(get(store, "coins"), "150");
    // Several calls have failed by now, but the player's log gets the warning once.
    EXPECT_EQ(log.count("progress cannot be saved"), 1u);

    sqlite3_close(holder);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // This read makes the store try the file again. It finds that "stars" really is absent, which
    // is different from not having been able to look.
    EXPECT_EQ(get(store, "stars"), "<none>");
    EXPECT_TRUE(store.canSave());
    EXPECT_TRUE(log.contains("can be read and written again"));
    EXPECT_EQ(valueOnDisk(path, "coins"), "150"); // the value kept meanwhile is saved
    EXPECT_TRUE(store.set("stars", "1"));         // read at last: now it may be written
    EXPECT_EQ(valueOnDisk(path, "stars"), "1");
}

TEST_F(SqliteKeyValueStoreTest, AWriteThatCannotGetTheLockIsKeptAndSavedLater)
{
    SqliteKeyValueStore store(quickTiming());
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.set("coins", "100"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::testing::LogCapture log;
    // Fails after the short wait of 100 ms, since the other connection still holds the write lock.
    EXPECT_FALSE(store.set("coins", "120"));
    EXPECT_TRUE(log.contains("progress cannot be saved"));
    EXPECT_EQ(get(store, "coins"), "120");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Writing a different key also saves the waiting value of "coins".
    EXPECT_TRUE(store.set("other", "x"));
    EXPECT_EQ(valueOnDisk(path, "coins"), "120");
}

} // namespace
