#pragma once

#include "server/HttpServer.h"
#include "server/ScoreStore.h"
#include "tests/server/TestHttpClient.h"

#include <memory>
#include <string>

// hoplark-server's HTTP front and a store on a database URL, served in this process on a free
// loopback port with a few threads.
class TestServer {
public:
    struct Player {
        std::string id;
        std::string token;
    };

    TestServer(const std::string& databaseUrl, const server::ServerLimits& limits = unlimitedWrites());
    ~TestServer();

    unsigned short port() const { return mHttp->port(); }
    server::HttpServer& http() { return *mHttp; }
    TestHttpClient client() const { return TestHttpClient(port()); }

    // Registers a player through the server; an empty id when registration failed.
    Player registerPlayer(const std::string& firstName, const std::string& lastName);
    // Submits a score as `player`: the status of the answer.
    int submit(const Player& player, long long score);

    static server::ServerLimits unlimitedWrites();

private:
    std::unique_ptr<server::ScoreStore> mStore;
    std::unique_ptr<server::HttpServer> mHttp;
};
