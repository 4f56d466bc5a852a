/*
 * Runs HttpFetch against a local server whose handlers stall, flood, redirect or fail, and feeds
 * LeaderboardJson documents that are too deep or broken. The fixture shortens the shared timeouts
 * so that a stalled transfer ends in 1.5 seconds, and puts the old ones back afterwards. A return
 * code of 0 means success; the failure tests expect another code, and the server's request count
 * shows how far redirects were followed. The JSON test needs neither server nor fixture.
 */
#include "Classes/online/HttpFetch.h"
#include "Classes/online/LeaderboardJson.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

// The network client against servers that misbehave on purpose: each fetch ends within its
// bounds, reports a failure, and takes in no more than its cap.
namespace {

constexpr long kConnectMs = 500;
constexpr long kTotalMs = 1500;
// The most a fetch may take beyond its total timeout before the test calls it stalled.
constexpr double kSlackSeconds = 2.0;

// Sends no Content-Length, so the client cannot refuse the body in advance and must stop by its
// cap or timeout. Spaces after the bracket are valid JSON whitespace, so the text never turns
// invalid. The loop ends when send fails, once the client has gone.
void endlessBody(LocalHttpServer::Connection& c)
{
    c.send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n[");
    const std::string block(64 * 1024, ' ');
    while (c.send(block)) {
    }
}

// Promises 100 bytes but sends one a second. The connection is never idle for long, yet the body
// would take over a minute and a half, so it is the limit on total time that has to end it.
void drip(LocalHttpServer::Connection& c)
{
    c.send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n");
    while (c.send("[") && c.wait(1.0)) {
    }
}

class HostileServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The timeouts are shared by the whole process; without saving and restoring them, later
        // tests would run with the short ones.
        mSaved = HttpFetch::getTimeouts();
        HttpFetch::Timeouts shortened;
        shortened.connectMs = kConnectMs;
        shortened.totalMs = kTotalMs;
        HttpFetch::setTimeouts(shortened);
    }
    void TearDown() override { HttpFetch::setTimeouts(mSaved); }

    HttpFetch::Timeouts mSaved;
};

TEST_F(HostileServerTest, EveryMisbehaviourEndsInTimeAsAFailureWithinTheByteCap)
{
    // Declared before the server because the /big handler holds a reference to it; locals are
    // destroyed in reverse order, so the string outlives the server.
    const std::string tenMegabytes = "[" + std::string(10 * 1024 * 1024, ' ') + "]";
    LocalHttpServer server({
        {"/silent", [](LocalHttpServer::Connection& c) { c.wait(60.0); }},
        {"/drip", drip},
        {"/endless", endlessBody},
        {"/big", [&](LocalHttpServer::Connection& c) { c.respond(200, "application/json", tenMegabytes); }},
        {"/to-file",
         [](LocalHttpServer::Connection& c) {
             c.send("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: "
                    "close\r\n\r\n");
         }},
        {"/loop",
         [](LocalHttpServer::Connection& c) {
             c.send(
                 "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
         }},
        {"/missing", [](LocalHttpServer::Connection& c) { c.respond(500, "text/plain", "oops"); }},
    });
    struct Case {
        const char* path;
        std::size_t cap;
    };
    // The endless body runs under both caps, so the limit is shown to follow the argument and not
    // one fixed size.
    const Case cases[] = {
        {"/silent", HttpFetch::kMaxJsonBytes},  {"/drip", HttpFetch::kMaxJsonBytes},
        {"/endless", HttpFetch::kMaxJsonBytes}, {"/endless", HttpFetch::kMaxPictureBytes},
        {"/big", HttpFetch::kMaxJsonBytes},     {"/to-file", HttpFetch::kMaxJsonBytes},
        {"/loop", HttpFetch::kMaxJsonBytes},    {"/missing", HttpFetch::kMaxJsonBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::size_t received = 0;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        const int code = HttpFetch::get(
            server.url(c.path), c.cap,
            [&received](const char*, std::size_t size) {
                // The sink accepts whatever it is given and never asks to stop, so keeping to the
                // cap is left to get itself.
                received += size;
                return true;
            },
            error);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // This holds for /missing too: a 500 answer that arrives complete still counts as a
        // failure.
        EXPECT_NE(code, 0);
        EXPECT_FALSE(error.empty());
        EXPECT_LE(received, c.cap);
        if (std::string(c.path) == "/to-file") {
            // The redirect itself has an empty body, so a single byte here could only come from
            // following it to the local file.
            EXPECT_EQ(received, 0u);
        }
        // The bound is 1.5 + 2.0 = 3.5 seconds, far below the 60 seconds for which /silent holds
        // its connection.
        EXPECT_LT(seconds, kTotalMs / 1000.0 + kSlackSeconds);
    }
    // The redirect loop was followed three times, then refused.
    EXPECT_EQ(server.requestsFor("/loop"), 4);
}

TEST_F(HostileServerTest, SchemesOtherThanHttpAreRefusedBeforeAnyTransfer)
{
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        std::string body;
        std::string error;
        EXPECT_NE(HttpFetch::getText(url, HttpFetch::kMaxJsonBytes, body, error), 0);
        EXPECT_TRUE(body.empty());
    }
}

TEST_F(HostileServerTest, AWellBehavedServerIsReadWhole)
{
    LocalHttpServer server(
        {{"/top",
          [](LocalHttpServer::Connection& c) { c.respond(200, "application/json", R"([{"score": 7}])"); }},
         {"/moved", [](LocalHttpServer::Connection& c) {
              c.send(
                  "HTTP/1.1 301 Moved\r\nLocation: /top\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
          }}});
    // The redirected path must give the same text as the direct one, with code 0 and nothing added
    // from the 301 answer.
    for (const char* path : {"/top", "/moved"}) {
        std::string body;
        std::string error;
        EXPECT_EQ(HttpFetch::getText(server.url(path), HttpFetch::kMaxJsonBytes, body, error), 0) << error;
        EXPECT_EQ(body, R"([{"score": 7}])");
    }
}

TEST(LeaderboardJsonLimits, DeepOrBrokenDocumentsAreRefusedWithoutAThrow)
{
    engine::testing::LogCapture log;
    // Nesting this deep could exhaust the stack of a recursive parser, so it must be refused by
    // depth, for arrays and objects alike.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string deepObject;
    for (int i = 0; i < 100000; ++i)
        deepObject += "{\"a\":";
    deepObject += "1" + std::string(100000, '}');
    // Besides the two deep texts: an array cut off in the middle, bytes that are not JSON, and 17
    // nested arrays, one level more than is accepted.
    for (const std::string& text : {deep, deepObject, std::string("[{\"score\": 1"), std::string("\xff\xfe"),
                                    std::string(17, '[') + std::string(17, ']')}) {
        Json::Value root;
        EXPECT_FALSE(LeaderboardJson::parse(text, root));
        std::vector<UserItem> rows;
        EXPECT_FALSE(LeaderboardJson::readGlobal(text, rows));
        EXPECT_FALSE(LeaderboardJson::readFriends(text, rows));
        EXPECT_TRUE(rows.empty());
    }
    Json::Value root;
    // Sixteen levels still parse, which together with the 17 above fixes the limit exactly.
    EXPECT_TRUE(LeaderboardJson::parse(std::string(16, '[') + std::string(16, ']'), root));
}

} // namespace
