#pragma once

#include <string>

// Receives the answer to one friends' scores request (GameApi::getFacebookFriendsScoreAsynch).
class FacebookFriendsScoresCallback {
public:
    virtual void onComplete(std::string userId, std::string json) = 0;
    virtual void onFailed() = 0;

protected:
    ~FacebookFriendsScoresCallback() = default;
};
