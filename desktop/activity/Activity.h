#pragma once

#include <functional>
#include <string>

class DesktopActivity;

// What the desktop offers the game in place of the Android activity: one method per call the
// game makes (Classes/bridge/ActivityBridge.h), named after the activity's Java methods. The
// exported calls go to the current activity; answers go back through GameApi, on the main
// thread, as they would from Java.
class Activity {
public:
    virtual ~Activity() = default;

    virtual void showFullScreenAd() = 0;
    virtual void facebookLogout() = 0;
    virtual void facebookShareText(const std::string& text) = 0;
    virtual void facebookPostScore(int score) = 0;
    virtual void facebookGetFriendsScoresAsynch(bool flag) = 0;
    virtual void facebookSendFriendRequest(const std::string& userId, const std::string& message) = 0;
    virtual void facebookSendFriendsRequest() = 0;
    virtual void loadStore() = 0;
    virtual void purchaseItem(const std::string& sku) = 0;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEventStart(const std::string& name) = 0;
    virtual void logEventEnd(const std::string& name) = 0;
    // False when nothing is stored for `key`.
    virtual bool getValueForKey(const std::string& key, std::string& value) = 0;
    virtual void setValueForKey(const std::string& key, const std::string& value) = 0;
    virtual void openFacebookFanPage() = 0;
    virtual void watchYoutubeTrailer() = 0;
    virtual void installNibbetNuts() = 0;
    virtual void installNibbetNutsSeasons() = 0;
    virtual void installZandoo() = 0;
    virtual void showRateApp() = 0;

    // The activity the game's calls go to. Until one is installed, the first call makes a
    // DesktopActivity keeping its files in the engine's writable directory.
    static Activity* current();
    // Installs `activity` (not owned; it must outlive its use). Null goes back to the default.
    static void setCurrent(Activity* activity);
    // Runs on the default DesktopActivity as current() makes it, before its first use (the
    // desktop program sets the billing outcome and the link opener there). `setup` must not
    // call current().
    static void setDefaultActivitySetup(std::function<void(DesktopActivity&)> setup);
};
