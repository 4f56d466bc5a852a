/*
 * Gives a test an empty database of its own and removes it again. The constructor makes either a
 * temporary folder for an SQLite file or a new database in the PostgreSQL cluster, and builds the
 * address for it. When the PostgreSQL side fails, the address stays empty and a reason is kept, by
 * which the macro in the header skips or fails the test.
 */
#include "tests/server/TestDatabase.h"

#include <pqxx/pqxx>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::atomic<int> gCounter{0};

// The process id keeps test programs running side by side apart, the counter the names within one:
// process 4711 gets hoplark_4711_0, then hoplark_4711_1.
std::string uniqueName()
{
    return "hoplark_" + std::to_string(getpid()) + "_" + std::to_string(gCounter++);
}

// The admin URL of the test cluster, written by scripts/postgres-test-cluster.
std::string clusterUrl()
{
    std::ifstream file(HOPLARK_TEST_POSTGRES_INFO "/url");
    std::string url;
    std::getline(file, url);
    return url;
}

} // namespace

bool TestDatabase::postgresRequired()
{
    const char* required = std::getenv("HOPLARK_REQUIRE_POSTGRES");
    return required && *required && std::string(required) != "0";
}

TestDatabase::TestDatabase(const std::string& backend) : mBackend(backend)
{
    if (backend == "sqlite") {
        mDirectory = (std::filesystem::temp_directory_path() / uniqueName()).string();
        std::filesystem::create_directories(mDirectory);
        mUrl = "sqlite:" + mDirectory + "/scores.sqlite";
        return;
    }
    mAdminUrl = clusterUrl();
    if (mAdminUrl.empty()) {
        mWhyUnavailable = "no PostgreSQL test cluster (ctest starts one with scripts/postgres-test-cluster)";
        return;
    }
    mDatabaseName = uniqueName();
    try {
        pqxx::connection admin(mAdminUrl);
        // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
        pqxx::nontransaction work(admin);
        work.exec("CREATE DATABASE " + mDatabaseName);
    } catch (const std::exception& error) {
        mWhyUnavailable = std::string("cannot create a test database: ") + error.what();
        // The destructor drops the database named here, so one that was not created must leave no
        // name.
        mDatabaseName.clear();
        return;
    }
    std::size_t slash = mAdminUrl.find("/postgres?");
    // Offset 9 skips "/postgres" but keeps the question mark, so the connection options after it
    // carry over to the new database.
    mUrl = mAdminUrl.substr(0, slash) + "/" + mDatabaseName + mAdminUrl.substr(slash + 9);
}

TestDatabase::~TestDatabase()
{
    if (!mDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(mDirectory, ignored);
    }
    if (!mDatabaseName.empty()) {
        try {
            pqxx::connection admin(mAdminUrl);
            pqxx::nontransaction work(admin);
            // FORCE ends sessions still open on the database, which would otherwise make the drop
            // fail.
            work.exec("DROP DATABASE IF EXISTS " + mDatabaseName + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The cluster goes with the test run anyway.
        }
    }
}
