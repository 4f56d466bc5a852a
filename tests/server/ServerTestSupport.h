/*
 * Shared base for the server tests: a fixture that takes the name of a storage back end as its
 * parameter, a JSON helper, and a macro that runs a suite for both back ends.
 */
#pragma once

#include "tests/server/TestDatabase.h"
#include "tests/server/TestServer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <sstream>

// Tests that run once per storage back end, each on a fresh database and server.
class BackendTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        mDatabase = std::make_unique<TestDatabase>(GetParam());
        HOPLARK_REQUIRE_DATABASE(*mDatabase);
        // Built after the database check, since it needs the database's URL. A suite can override
        // limits() to run with other settings.
        mServer = std::make_unique<TestServer>(mDatabase->url(), limits());
    }
    void TearDown() override
    {
        // The server goes first because it still uses the database.
        mServer.reset();
        mDatabase.reset();
    }
    virtual server::ServerLimits limits() const { return TestServer::unlimitedWrites(); }

    TestServer& server() { return *mServer; }

    std::unique_ptr<TestDatabase> mDatabase;
    std::unique_ptr<TestServer> mServer;
};

inline Json::Value parseJson(const std::string& text)
{
    Json::Value value;
    std::istringstream stream(text);
    Json::CharReaderBuilder builder;
    std::string errors;
    // Marks the test as failed but doesn't stop it, so the caller goes on with whatever was
    // parsed.
    if (!Json::parseFromStream(builder, stream, &value, &errors)) ADD_FAILURE() << "not JSON: " << text;
    return value;
}

// The lambda uses the back end's name as the test's suffix, which must therefore consist of
// letters, digits or underscores.
#define HOPLARK_INSTANTIATE_FOR_BACKENDS(suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::Values("sqlite", "postgresql"),                     \
                             [](const ::testing::TestParamInfo<std::string>& info) { return info.param; })
