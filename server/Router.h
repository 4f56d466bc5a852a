#pragma once

#include "server/HttpMessage.h"
#include "server/PictureCache.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"
#include "server/TokenHasher.h"
#include "server/TopScoresCache.h"

namespace server {

// The leaderboard's routes:
//   GET  /hoplark/game_top_scores.php        the best 50: [{"score", "facbookId", "firstName", "lastName"}]
//   POST /hoplark/register                   {"firstName", "lastName"} -> {"id", "token"}
//   POST /hoplark/scores                     Bearer token, {"id", "score"} -> {"id", "score", "best"}
//   GET  /hoplark/friends_scores?ids=1,2,3   {"data": [{"score", "user": {"id", "name"}}]}
//   GET  /ID/picture?type=normal             the player's avatar, JPEG
//   GET  /healthz                            {"status": "ok"} while the database answers
// Refusals answer {"error": "..."} with a status that says why; database failures answer 500
// with no detail (the detail goes to the server's log).
class Router {
public:
    static constexpr int kTopScores = 50;
    static constexpr long long kMaxScore = 100000000;
    static constexpr std::size_t kMaxFriendIds = 200;
    static constexpr int kPictureSize = 100;

    Router(ScoreStore& store, RateLimiter& writeLimiter, const TokenHasher& hasher)
        : mStore(store), mWriteLimiter(writeLimiter), mHasher(hasher), mTopScores(std::chrono::seconds(1))
    {}

    HttpResponse handle(const HttpRequest& request);

private:
    HttpResponse route(const HttpRequest& request);
    HttpResponse topScores();
    HttpResponse registerPlayer(const HttpRequest& request);
    HttpResponse submitScore(const HttpRequest& request);
    HttpResponse friendsScores(const std::string& ids);
    HttpResponse picture(const std::string& id, const std::string& type);
    HttpResponse health();

    ScoreStore& mStore;
    RateLimiter& mWriteLimiter;
    const TokenHasher& mHasher;
    TopScoresCache mTopScores;
    PictureCache mPictures;
};

} // namespace server
