#pragma once

#include <string>

// One row of the leaderboard: who, the placeholder picture and the best score.
class UserItem {
public:
    static constexpr std::size_t kMaxNameLength = 25;

    UserItem() = default;
    // A name longer than 25 characters (UTF-8) is cut to them followed by "...".
    UserItem(const std::string& avatarFrame, const std::string& userId, const std::string& name, long score);

    std::string mUserId;
    std::string mAvatarFrame;
    std::string mName;
    long mScore = 0;
};

// Highest score first.
bool compareFacebookPlayer(const UserItem& a, const UserItem& b);
