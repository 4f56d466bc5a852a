/*
 * Runs the real HTTP server over a real store inside the test process, and offers the requests
 * that tests need most. The helpers go through the network as a client would, each on a new client
 * and so on a new connection.
 */
#include "tests/server/TestServer.h"

#include "server/ScoreStoreFactory.h"

#include <json/json.h>

#include <sstream>

namespace {

constexpr int kThreads = 4;

Json::Value parse(const std::string& text)
{
    Json::Value value;
    std::istringstream stream(text);
    Json::CharReaderBuilder builder;
    std::string errors;
    // Text that is not JSON gives a null value, which the isObject() check in registerPlayer()
    // turns down.
    if (!Json::parseFromStream(builder, stream, &value, &errors)) return Json::Value();
    return value;
}

} // namespace

server::ServerLimits TestServer::unlimitedWrites()
{
    server::ServerLimits limits;
    // The other limits keep their defaults.
    limits.writesPerSecond = 0;
    return limits;
}

TestServer::TestServer(const std::string& databaseUrl, const server::ServerLimits& limits)
    : mStore(server::ScoreStoreFactory::open(databaseUrl, "", server::HttpServer::kDefaultWorkers)),
      mHttp(std::make_unique<server::HttpServer>(*mStore, limits))
{
    // Port 0 lets the system pick a free one, so servers in parallel test runs do not collide;
    // port() tells which.
    mHttp->start("127.0.0.1", 0, kThreads);
}

TestServer::~TestServer()
{
    // The server holds a reference to the store, so it has to go first.
    mHttp.reset();
    mStore.reset();
}

TestServer::Player TestServer::registerPlayer(const std::string& firstName, const std::string& lastName)
{
    Json::Value body;
    body["firstName"] = firstName;
    body["lastName"] = lastName;
    TestHttpClient::Reply reply = client().post("/hoplark/register", Json::FastWriter().write(body));
    Json::Value answer = parse(reply.body);
    if (reply.status != 201 || !answer.isObject()) return {};
    return Player{answer["id"].asString(), answer["token"].asString()};
}

int TestServer::submit(const Player& player, long long score)
{
    // The id goes into the JSON unescaped, so it must hold no quotes or backslashes.
    std::string body = "{\"id\": \"" + player.id + "\", \"score\": " + std::to_string(score) + "}";
    return client().post("/hoplark/scores", body, player.token).status;
}
