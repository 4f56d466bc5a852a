#include "Classes/online/UserItem.h"

UserItem::UserItem(const std::string& avatarFrame, const std::string& userId, const std::string& name,
                   long score)
    : mUserId(userId), mAvatarFrame(avatarFrame), mName(name), mScore(score)
{
    if (mName.size() > kMaxNameLength) mName = mName.substr(0, kMaxNameLength) + "...";
}

bool compareFacebookPlayer(const UserItem& a, const UserItem& b)
{
    return b.mScore < a.mScore;
}
