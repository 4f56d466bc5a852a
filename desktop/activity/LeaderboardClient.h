#pragma once

#include <string>
#include <vector>

// Blocking calls to the leaderboard server (hoplark-server) through libcurl: registration,
// score submission and friends' scores. http and https only, short connect and total
// timeouts, answers capped in size. Meant for a worker thread, never the main one.
class LeaderboardClient {
public:
    static constexpr long kConnectTimeoutMs = 3000;
    static constexpr long kTimeoutMs = 10000;
    static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;

    struct Registration {
        std::string id;
        std::string token;
    };
    // What a call came to: the HTTP status (0 when no answer arrived) and the answer's body.
    struct Outcome {
        long status = 0;
        std::string body;
        bool ok() const { return status >= 200 && status < 300; }
    };

    // `serverUrl` is the scheme, host and port, e.g. "http://127.0.0.1:8080".
    explicit LeaderboardClient(std::string serverUrl);

    Outcome registerPlayer(const std::string& firstName, const std::string& lastName,
                           Registration& registration);
    Outcome submitScore(const Registration& player, long score);
    Outcome friendsScores(const std::vector<std::string>& ids);

    const std::string& getServerUrl() const { return mServerUrl; }

private:
    Outcome perform(const char* method, const std::string& path, const std::string& body,
                    const std::string& token) const;

    std::string mServerUrl;
};
