/*
 * Checks how the server holds up against oversized, slow, malformed and too many requests, and
 * against a store that fails. The fixture starts a server with tight limits on a SQLite database,
 * and the tests talk to it through raw bytes where a regular client would not send such a request
 * or would hide the closing of the connection. ReadTimeoutTest changes one limit by overriding a
 * virtual method. The last test needs no database: it puts FailingStore behind an HttpServer of
 * its own.
 */
#include "tests/server/ServerTestSupport.h"

#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class HardeningTest : public ::testing::Test {
protected:
    // The limits are built here and not in a constructor because readTimeout() is virtual: a call
    // from the base constructor would miss the override in ReadTimeoutTest.
    void SetUp() override
    {
        server::ServerLimits limits;
        limits.readTimeout = readTimeout();
        limits.maxConnections = 4;
        // At this rate one write comes back after 100 seconds, so the two of the burst are all
        // that a test can spend.
        limits.writesPerSecond = 0.01; // none refilled while a test runs
        limits.writeBurst = 2;
        mServer = std::make_unique<TestServer>(mDatabase.url(), limits);
    }

    // The 3 s given to the exchange are less than the default read timeout of 5000 ms, so a close
    // seen by a HardeningTest comes from the refusal and not from the timeout.
    TestHttpClient::RawExchange send(const std::string& bytes)
    {
        return TestHttpClient::exchangeRaw(mServer->port(), bytes, 3s);
    }

    // Opens a connection and sends nothing. The caller owns the descriptor and has to close it.
    static int connectTo(unsigned short port)
    {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(0, connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
        return fd;
    }

    virtual std::chrono::milliseconds readTimeout() const { return 5000ms; }

    // Declared before the server so that it is destroyed after it: the server must not outlive its
    // database.
    TestDatabase mDatabase{"sqlite"};
    std::unique_ptr<TestServer> mServer;
};

TEST_F(HardeningTest, OversizedHeadersAndBodiesAreRefusedAndTheConnectionClosed)
{
    TestHttpClient::RawExchange header =
        send("GET /healthz HTTP/1.1\r\nHost: x\r\nX-Filler: " + std::string(9000, 'a') + "\r\n\r\n");
    EXPECT_EQ(0u, header.received.rfind("HTTP/1.1 431", 0)) << header.received;
    EXPECT_TRUE(header.closedByServer);

    // One byte above the 4096 that are still read.
    std::string body(4097, ' ');
    TestHttpClient::RawExchange large =
        send("POST /hoplark/register HTTP/1.1\r\nHost: x\r\nContent-Length: 4097\r\n\r\n" + body);
    EXPECT_EQ(0u, large.received.rfind("HTTP/1.1 413", 0)) << large.received;
    EXPECT_TRUE(large.closedByServer);

    // 4 KiB exactly is still a body the routes read.
    std::string padded = "{\"firstName\": \"Ana\"}" + std::string(4096 - 20, ' ');
    // The JSON text is 20 characters long, so 4076 spaces bring the body to the 4096 announced in
    // Content-Length. Trailing spaces are legal after a JSON value, so the padding doesn't spoil
    // the registration.
    TestHttpClient::RawExchange fits = send(
        "POST /hoplark/register HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 4096\r\n\r\n" +
        padded);
    EXPECT_EQ(0u, fits.received.rfind("HTTP/1.1 201", 0)) << fits.received;
}

// The read timeout is short only where the timeout itself is tested.
class ReadTimeoutTest : public HardeningTest {
    std::chrono::milliseconds readTimeout() const override { return 300ms; }
};

TEST_F(ReadTimeoutTest, SlowAndIdleConnectionsAreClosed)
{
    auto started = std::chrono::steady_clock::now();
    // The header is never finished, so there is no request to answer: the server closes without
    // sending a byte. The bound of 2500 ms leaves room above the 300 ms timeout and stays below
    // the 3 s of send().
    TestHttpClient::RawExchange slow = send("GET /healthz HTTP/1.1\r\nHost:");
    EXPECT_TRUE(slow.closedByServer);
    EXPECT_EQ("", slow.received);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);

    // A keep-alive connection gets its answer, then is closed when it stays idle.
    TestHttpClient::RawExchange idle = send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(0u, idle.received.rfind("HTTP/1.1 200", 0));
    EXPECT_TRUE(idle.closedByServer);
}

TEST_F(HardeningTest, MalformedRequestsAreRefused)
{
    TestHttpClient::RawExchange garbage = send("HELLO\r\n\r\n");
    EXPECT_EQ(0u, garbage.received.rfind("HTTP/1.1 400", 0)) << garbage.received;
    // A complete request whose only flaw is the target without its leading slash.
    TestHttpClient::RawExchange target = send("GET healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(0u, target.received.rfind("HTTP/1.1 400", 0)) << target.received;
}

TEST_F(HardeningTest, ConnectionsBeyondTheCapAreClosedAtOnce)
{
    // Four connections that send nothing hold every place (until the read timeout).
    std::vector<int> holders;
    for (int i = 0; i < 4; ++i)
        holders.push_back(connectTo(mServer->port()));
    auto deadline = std::chrono::steady_clock::now() + 2s;
    // connect() can return before the server has counted the connection, so the test waits until
    // the count is reached. Sending the fifth request earlier could let it slip into a free place.
    while (mServer->http().openConnections() < 4 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(4u, mServer->http().openConnections());

    TestHttpClient::RawExchange refused = send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    // Beyond the cap there is no HTTP answer, just the close.
    EXPECT_TRUE(refused.closedByServer);
    EXPECT_EQ("", refused.received);

    // Once they are gone there is room again.
    for (int holder : holders)
        close(holder);
    deadline = std::chrono::steady_clock::now() + 2s;
    // The server notices the closed sockets a little later, so the next request has to wait for
    // the places to be free.
    while (mServer->http().openConnections() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(200, mServer->client().get("/healthz").status);
}

TEST_F(HardeningTest, WritesBeyondTheRateOfAnAddressAreRefusedReadsAreNot)
{
    // Registration spends the first write of the burst and the submission the second. The next
    // submission and the next registration are both refused, so the two routes draw on the same
    // allowance.
    TestServer::Player ana = mServer->registerPlayer("Ana", "");
    ASSERT_FALSE(ana.id.empty());
    EXPECT_EQ(200, mServer->submit(ana, 10));
    TestHttpClient client = mServer->client();
    TestHttpClient::Reply refused =
        client.post("/hoplark/scores", "{\"id\": \"" + ana.id + "\", \"score\": 20}", ana.token);
    EXPECT_EQ(429, refused.status);
    EXPECT_EQ("1", refused.headers["retry-after"]);
    EXPECT_EQ(429, client.post("/hoplark/register", "{\"firstName\": \"Ben\"}").status);
    EXPECT_EQ(200, client.get("/hoplark/game_top_scores.php").status);
    // The refused submission of 20 left the stored best at 10.
    EXPECT_EQ(10, parseJson(client.get("/hoplark/game_top_scores.php").body)[0]["score"].asInt());
}

// A store whose database has failed: its messages carry SQL, which must stay in the log.
class FailingStore : public server::ScoreStore {
public:
    long long addPlayer(const std::string&, const std::string&, const server::StoredCredentials&) override
    {
        fail();
    }
    std::optional<server::StoredCredentials> findCredentials(long long) override { fail(); }
    std::optional<long long> submitScore(long long, long long) override { fail(); }
    std::vector<server::ScoreEntry> topScores(int) override { fail(); }
    std::vector<server::ScoreEntry> scoresOf(const std::vector<long long>&) override { fail(); }
    bool isHealthy() override { return false; }

private:
    // [[noreturn]] tells the compiler that the overrides above need no return value after the
    // call.
    [[noreturn]] static void fail()
    {
        throw server::StoreError("SQLite: no such table: players in SELECT id FROM players");
    }
};

TEST(ServerFailureTest, DatabaseFailuresAnswerWithoutDetail)
{
    FailingStore store;
    // The store is declared first and so outlives the server that refers to it. Unlimited writes
    // keep the rate limit from answering before the store is reached.
    server::HttpServer http(store, TestServer::unlimitedWrites());
    // Port 0 lets the system pick a free one, so port() is read after start().
    http.start("127.0.0.1", 0, 2);
    TestHttpClient client(http.port());
    for (const char* target : {"/hoplark/game_top_scores.php", "/hoplark/friends_scores?ids=1"}) {
        TestHttpClient::Reply reply = client.get(target);
        EXPECT_EQ(500, reply.status);
        EXPECT_EQ("{\"error\":\"internal error\"}", reply.body);
    }
    TestHttpClient::Reply registration = client.post("/hoplark/register", "{\"firstName\": \"Ana\"}");
    EXPECT_EQ(500, registration.status);
    EXPECT_EQ(std::string::npos, registration.body.find("SELECT"));
    // Health asks isHealthy(), which returns false instead of throwing, hence a 503 with a status
    // and not the general 500.
    TestHttpClient::Reply health = client.get("/healthz");
    EXPECT_EQ(503, health.status);
    EXPECT_EQ("database unavailable", parseJson(health.body)["status"].asString());
}

} // namespace
