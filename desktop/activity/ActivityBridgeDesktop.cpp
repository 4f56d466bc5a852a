// The game's calls into the activity, served on the desktop by the current Activity.
#include "Classes/bridge/ActivityBridge.h"

#include "desktop/activity/Activity.h"

namespace {
// Turns a C string into a std::string, with null becoming empty text, because constructing a
// std::string from a null pointer is undefined.
std::string text(const char* value)
{
    return value ? value : "";
}
} // namespace

extern "C" {

// Like the calls below, this looks up the activity afresh each time, so setCurrent() takes effect
// from the next call and no pointer is held here.
void showFullScreenAdJNI()
{
    Activity::current()->showFullScreenAd();
}
void facebookLogoutJNI()
{
    Activity::current()->facebookLogout();
}
void facebookShareTextJNI(const char* message)
{
    Activity::current()->facebookShareText(text(message));
}
void facebookPostScoreJNI(int score)
{
    Activity::current()->facebookPostScore(score);
}
void facebookGetFriendsScoresAsynchJNI(bool flag)
{
    Activity::current()->facebookGetFriendsScoresAsynch(flag);
}

// Arrives under another name on the activity: inviting one friend is its
// facebookSendFriendRequest, inviting without a user id its facebookSendFriendsRequest.
void facebookInviteFriendJNI(const char* userId, const char* message)
{
    Activity::current()->facebookSendFriendRequest(text(userId), text(message));
}

void facebookInviteFriendsJNI()
{
    Activity::current()->facebookSendFriendsRequest();
}
void loadStoreJNI()
{
    Activity::current()->loadStore();
}
void purchaseItemJNI(const char* sku)
{
    Activity::current()->purchaseItem(text(sku));
}
void logEventJNI(const char* name)
{
    Activity::current()->logEvent(text(name));
}
void logEventStartJNI(const char* name)
{
    Activity::current()->logEventStart(text(name));
}
void logEventEndJNI(const char* name)
{
    Activity::current()->logEventEnd(text(name));
}

bool getValueForKeyJNI(const char* key, std::string& value)
{
    // Emptied first so that a caller reusing its string does not see an earlier value when the key
    // has none stored.
    value.clear();
    return Activity::current()->getValueForKey(text(key), value);
}

// A null value is passed on as empty text, not as a request to remove the key.
void setValueForKeyJNI(const char* key, const char* value)
{
    Activity::current()->setValueForKey(text(key), text(value));
}

void openFacebookFanPageJNI()
{
    Activity::current()->openFacebookFanPage();
}
void watchYoutubeTrailerJNI()
{
    Activity::current()->watchYoutubeTrailer();
}
void installNibbetNutsJNI()
{
    Activity::current()->installNibbetNuts();
}
void installNibbetNutsSeasonsJNI()
{
    Activity::current()->installNibbetNutsSeasons();
}
void installZandooJNI()
{
    Activity::current()->installZandoo();
}
void showRateAppJNI()
{
    Activity::current()->showRateApp();
}

} // extern "C"
