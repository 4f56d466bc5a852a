#pragma once

#include <string>

// A fresh, empty database for one test on one back end: "sqlite" (a file in a temporary
// folder) or "postgresql" (a database of its own in the throw-away test cluster). Both go
// when the object does.
class TestDatabase {
public:
    explicit TestDatabase(const std::string& backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Empty when the back end is not at hand; `whyUnavailable` then says why.
    const std::string& url() const { return mUrl; }
    const std::string& whyUnavailable() const { return mWhyUnavailable; }

    // True when a missing PostgreSQL cluster fails the test instead of skipping it (set under ctest).
    static bool postgresRequired();

private:
    std::string mBackend;
    std::string mUrl;
    std::string mWhyUnavailable;
    std::string mDirectory;
    std::string mAdminUrl;
    std::string mDatabaseName;
};

// Skips (or, under ctest, fails) a test whose back end is not at hand.
#define HOPLARK_REQUIRE_DATABASE(database)                                                                   \
    do {                                                                                                     \
        if ((database).url().empty()) {                                                                      \
            if (TestDatabase::postgresRequired()) FAIL() << (database).whyUnavailable();                     \
            GTEST_SKIP() << (database).whyUnavailable();                                                     \
        }                                                                                                    \
    } while (0)
