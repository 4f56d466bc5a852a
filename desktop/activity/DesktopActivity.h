#pragma once

#include "desktop/activity/Activity.h"
#include "desktop/activity/BillingSandbox.h"
#include "desktop/activity/DailyContent.h"
#include "desktop/activity/FriendsScoresFile.h"
#include "desktop/activity/OnlineServices.h"
#include "desktop/activity/SqliteKeyValueStore.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>

// The desktop activity. Stored values go to a SQLite store in its directory ("store.sqlite",
// opened on first use, when the billing sandbox also takes up the orders an earlier run left);
// friends' scores come from "friends_scores.json" there, or, once a leaderboard server is
// configured (getOnline()), from that server for the ids in "friends.txt" there, where the
// scores are posted too; billing is a sandbox; analytics go to
// the log; links (fan page, trailer, other games, rating) open through the link opener the
// host installs, and are logged otherwise; ads, sharing, invitations and logout are logged
// and otherwise do nothing.
class DesktopActivity : public Activity {
public:
    static constexpr const char* kStoreFileName = "store.sqlite";
    static constexpr const char* kFriendsScoresFileName = "friends_scores.json";
    static constexpr const char* kFriendsListFileName = "friends.txt";
    static constexpr const char* kFanPageUrl = "https://www.facebook.com/search/top?q=Hoplark";
    static constexpr const char* kTrailerUrl = "https://www.youtube.com/results?search_query=Hoplark+trailer";
    static constexpr const char* kNibbetNutsUrl =
        "https://play.google.com/store/search?q=Nibbet%20Nuts&c=apps";
    static constexpr const char* kNibbetNutsSeasonsUrl =
        "https://play.google.com/store/search?q=Nibbet%20Nuts%20Seasons&c=apps";
    static constexpr const char* kZandooUrl = "https://play.google.com/store/search?q=Zandoo&c=apps";
    static constexpr const char* kRateAppUrl = "https://play.google.com/store/search?q=Hoplark&c=apps";

    // Opens a link in a browser; false when it could not.
    using LinkOpener = std::function<bool(const std::string& url)>;

    // `directory` holds the activity's files; it is created when missing.
    explicit DesktopActivity(const std::string& directory);

    void showFullScreenAd() override;
    void facebookLogout() override;
    void facebookShareText(const std::string& text) override;
    void facebookPostScore(int score) override;
    void facebookGetFriendsScoresAsynch(bool flag) override;
    void facebookSendFriendRequest(const std::string& userId, const std::string& message) override;
    void facebookSendFriendsRequest() override;
    void loadStore() override;
    void purchaseItem(const std::string& sku) override;
    void logEvent(const std::string& name) override;
    void logEventStart(const std::string& name) override;
    void logEventEnd(const std::string& name) override;
    bool getValueForKey(const std::string& key, std::string& value) override;
    void setValueForKey(const std::string& key, const std::string& value) override;
    void openFacebookFanPage() override;
    void watchYoutubeTrailer() override;
    void installNibbetNuts() override;
    void installNibbetNutsSeasons() override;
    void installZandoo() override;
    void showRateApp() override;

    // Saves what the store holds in its log into its main file.
    void enterBackground();

    SqliteKeyValueStore& getStore() { return mStore; }
    // Every stored value (the store opened first); false while it cannot be read.
    bool readAllValues(std::map<std::string, std::string>& values);
    BillingSandbox& getBilling() { return mBilling; }
    FriendsScoresFile& getFriendsScores() { return mFriendsScores; }
    DailyContent& getDailyContent() { return mDailyContent; }
    OnlineServices& getOnline() { return mOnline; }
    // None (the default) logs every link instead of opening it.
    void setLinkOpener(LinkOpener opener) { mLinkOpener = std::move(opener); }

private:
    void ensureStoreOpen();
    void openLink(const char* what, const char* url);

    std::string mDirectory;
    SqliteKeyValueStore mStore;
    bool mStoreStarted = false;
    bool mOrdersResumed = false;
    BillingSandbox mBilling;
    FriendsScoresFile mFriendsScores;
    DailyContent mDailyContent;
    LinkOpener mLinkOpener;
    std::map<std::string, std::chrono::steady_clock::time_point> mTimedEvents;
    OnlineServices mOnline;
};
