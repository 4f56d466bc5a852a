#pragma once

#include <string>

// The calls the game makes into the platform's activity, as plain exported functions. Each
// platform links exactly one definition of them: the JNI bridge (Classes/bridge, Android and
// the JNI shared library) calls the static methods of the Java activity; the desktop activity
// (desktop/activity) stores values in SQLite and logs or simulates the rest.
//
// Strings are UTF-8 without NULs. Only getValueForKeyJNI answers; every other call is fire
// and forget: a platform that cannot serve it does nothing.
extern "C" {

void showFullScreenAdJNI();
void facebookLogoutJNI();
void facebookShareTextJNI(const char* text);
void facebookPostScoreJNI(int score);
void facebookGetFriendsScoresAsynchJNI(bool flag);
void facebookInviteFriendJNI(const char* userId, const char* message);
void facebookInviteFriendsJNI();
void loadStoreJNI();
void purchaseItemJNI(const char* sku);
void logEventJNI(const char* name);
void logEventStartJNI(const char* name);
void logEventEndJNI(const char* name);
// True with the stored text in `value` when something is stored for `key`; false with `value`
// empty when nothing is, false with `value` untouched when the store cannot be reached.
bool getValueForKeyJNI(const char* key, std::string& value);
void setValueForKeyJNI(const char* key, const char* value);
void openFacebookFanPageJNI();
void watchYoutubeTrailerJNI();
void installNibbetNutsJNI();
void installNibbetNutsSeasonsJNI();
void installZandooJNI();
void showRateAppJNI();

} // extern "C"
