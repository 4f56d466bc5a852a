/*
 * Checks over HTTP that the score server keeps what it acknowledged, both under parallel
 * submissions for one player and across a kill and restart. Client threads post scores and count
 * the 200 answers, and the main thread joins them before it compares their records with what the
 * server reports.
 */
#include "tests/server/ServerProcess.h"
#include "tests/server/ServerTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using ConcurrencyTest = BackendTest;

// Eight clients post 40 scores each for the same player, and all 320 must be answered with 200,
// including those below the current best. The last digit of a score is the client's number, so no
// two clients send the same one: client 0 starts with 0, 9190, 8380 and client 1 with 7291.
TEST_P(ConcurrencyTest, ConcurrentSubmissionsOfOnePlayerKeepTheBest)
{
    TestServer::Player player = server().registerPlayer("Ana", "Lopez");
    constexpr int kClients = 8;
    constexpr int kEach = 40;
    std::vector<std::thread> clients;
    std::atomic<int> accepted{0};
    for (int c = 0; c < kClients; ++c) {
        // The client number is captured by value because the loop goes on changing it; the rest is
        // shared by reference and outlives the threads, which are joined below.
        clients.emplace_back([&, c] {
            TestHttpClient client = server().client();
            for (int i = 0; i < kEach; ++i) {
                // Every client sends its own mix of rising and falling scores.
                long long score = ((i * 7919 + c * 104729) % 1000) * 10 + c;
                std::string body =
                    "{\"id\": \"" + player.id + "\", \"score\": " + std::to_string(score) + "}";
                if (client.post("/hoplark/scores", body, player.token).status == 200) ++accepted;
            }
        });
    }
    for (std::thread& thread : clients)
        thread.join();
    EXPECT_EQ(kClients * kEach, accepted.load());

    long long best = 0;
    // Repeats the clients' formula, so the two must change together.
    for (int c = 0; c < kClients; ++c)
        for (int i = 0; i < kEach; ++i)
            best = std::max(best, ((i * 7919 + c * 104729) % 1000) * 10LL + c);
    Json::Value list = parseJson(server().client().get("/hoplark/game_top_scores.php").body);
    // One player has one row however many scores were sent; stopping here also guards the index
    // below.
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(best, list[0]["score"].asInt64());
}

HOPLARK_INSTANTIATE_FOR_BACKENDS(ConcurrencyTest);

// The server is killed with SIGKILL while clients submit; every submission it acknowledged
// is in the database when it comes back.
class DurabilityTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DurabilityTest, KillingTheServerLosesNoAcknowledgedSubmission)
{
    TestDatabase database(GetParam());
    HOPLARK_REQUIRE_DATABASE(database);
    const std::vector<std::string> options = {"--threads", "4", "--write-rate", "0"};
    constexpr int kPlayers = 48;
    constexpr int kClients = 16;
    constexpr int kAcknowledgedBeforeKill = 10000;

    auto server = std::make_unique<ServerProcess>(database.url(), options);
    ASSERT_NE(0, server->port());
    std::vector<TestServer::Player> players;
    {
        TestHttpClient client(server->port());
        for (int i = 0; i < kPlayers; ++i) {
            Json::Value answer = parseJson(
                client.post("/hoplark/register", "{\"firstName\": \"P" + std::to_string(i) + "\"}").body);
            players.push_back({answer["id"].asString(), answer["token"].asString()});
            // Checked before any thread starts, as leaving the test with unjoined threads would
            // end the whole process.
            ASSERT_FALSE(players.back().id.empty());
        }
    }

    // Each client owns every kClients-th player and sends it rising scores; it records the
    // highest one acknowledged, and the highest one sent.
    std::vector<long long> acknowledged(kPlayers, -1);
    // Needs no lock: each slot is written by one client only (client 3 has players 3, 19 and 35)
    // and read after the join. The -1 stands for nothing sent or acknowledged yet.
    std::vector<long long> sent(kPlayers, -1);
    std::atomic<int> acknowledgements{0};
    std::vector<std::thread> clients;
    // Copied so that the clients never touch the server object while the main thread kills it.
    const unsigned short port = server->port();
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            TestHttpClient client(port, std::chrono::seconds(5));
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            for (long long round = 1; std::chrono::steady_clock::now() < deadline; ++round) {
                for (int p = c; p < kPlayers; p += kClients) {
                    std::string body =
                        "{\"id\": \"" + players[p].id + "\", \"score\": " + std::to_string(round) + "}";
                    // Noted before the post, so a score stored just before the kill but never
                    // answered still lies within the upper bound.
                    sent[p] = round;
                    // Also how the clients stop after the kill: the first post without a 200 ends
                    // the thread.
                    if (client.post("/hoplark/scores", body, players[p].token).status != 200) return;
                    acknowledged[p] = round;
                    ++acknowledgements;
                }
            }
        });
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The time limit turns a slow or stuck server into a failed check after the join instead of an
    // endless wait.
    while (acknowledgements.load() < kAcknowledgedBeforeKill && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server->kill();
    for (std::thread& thread : clients)
        thread.join();
    ASSERT_GE(acknowledgements.load(), kAcknowledgedBeforeKill);

    // Opens the same database as the killed process, so the scores read below are those that
    // outlived it.
    server = std::make_unique<ServerProcess>(database.url(), options);
    ASSERT_NE(0, server->port());
    std::string ids;
    for (const TestServer::Player& player : players)
        ids += (ids.empty() ? "" : ",") + player.id;
    Json::Value data =
        parseJson(TestHttpClient(server->port()).get("/hoplark/friends_scores?ids=" + ids).body)["data"];
    ASSERT_EQ(static_cast<Json::ArrayIndex>(kPlayers), data.size());
    for (const Json::Value& entry : data) {
        // Entries are matched by id, not by position. An unknown id gives the end of the list, 48,
        // which the check below refuses.
        auto p = std::find_if(players.begin(), players.end(),
                              [&](const TestServer::Player& player) {
                                  return player.id == entry["user"]["id"].asString();
                              }) -
                 players.begin();
        ASSERT_LT(p, kPlayers);
        // An unacknowledged last submission may or may not have been kept; nothing else.
        EXPECT_GE(entry["score"].asInt64(), acknowledged[p]) << "player " << players[p].id;
        // With 210 acknowledged and 211 sent, both 210 and 211 pass, while 209 is a lost score and
        // 212 one never sent.
        EXPECT_LE(entry["score"].asInt64(), sent[p]) << "player " << players[p].id;
    }
}

// The backend name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, DurabilityTest, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
