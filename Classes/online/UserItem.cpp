#include "Classes/online/UserItem.h"

namespace {

// Where the character after the first `count` characters of UTF-8 `text` starts (its size when
// it has no more).
std::size_t afterCharacters(const std::string& text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        const bool continuation = (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80;
        if (!continuation && seen++ == count) break;
    }
    return at;
}

} // namespace

UserItem::UserItem(const std::string& avatarFrame, const std::string& userId, const std::string& name,
                   long score)
    : mUserId(userId), mAvatarFrame(avatarFrame), mName(name), mScore(score)
{
    const std::size_t cut = afterCharacters(mName, kMaxNameLength);
    if (cut < mName.size()) mName = mName.substr(0, cut) + "...";
}

bool compareFacebookPlayer(const UserItem& a, const UserItem& b)
{
    return b.mScore < a.mScore;
}
