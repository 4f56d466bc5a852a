/*
 * Keeps two process-wide strings as function-local statics, built on first use.
 */
#include "Classes/kit/OnlineEndpoints.h"

namespace {

std::string& leaderboardServer()
{
    static std::string server;
    return server;
}

std::string& pictureRoot()
{
    static std::string root = "https://graph.facebook.com/";
    return root;
}

} // namespace

const std::string& OnlineEndpoints::getLeaderboardServer()
{
    return leaderboardServer();
}

void OnlineEndpoints::setLeaderboardServer(const std::string& serverUrl)
{
    std::string server = serverUrl;
    // Strips every trailing slash: "host//" is stored as "host", and the picture root becomes
    // "host/".
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    leaderboardServer() = server;
    // An empty server leaves the picture root unchanged.
    if (!server.empty()) pictureRoot() = server + "/";
}

const std::string& OnlineEndpoints::getPictureEndpointRoot()
{
    return pictureRoot();
}

// Call after setLeaderboardServer, which overwrites this root when given a server.
void OnlineEndpoints::setPictureEndpointRoot(const std::string& root)
{
    pictureRoot() = root;
}
