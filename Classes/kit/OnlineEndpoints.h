#pragma once

#include <string>

// Where the game's online services live: the leaderboard server's root ("http://host:port",
// empty when none is set) and the root of the profile-picture endpoint (ending in "/"). The
// host program sets them at start-up; the game only reads them.
class OnlineEndpoints {
public:
    static const std::string& getLeaderboardServer();
    // Also points the picture endpoint at the same server ("<server>/").
    static void setLeaderboardServer(const std::string& serverUrl);

    static const std::string& getPictureEndpointRoot();
    static void setPictureEndpointRoot(const std::string& root);
};
