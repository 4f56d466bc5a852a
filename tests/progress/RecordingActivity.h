#pragma once

#include "desktop/activity/Activity.h"

#include <map>
#include <string>
#include <vector>

// An activity for tests: values in memory, every call recorded as text ("purchaseItem coins_100").
// Installed while it lives. `reachable = false` makes the store answer like a missing one.
class RecordingActivity : public Activity {
public:
    RecordingActivity();
    // Leaves no current activity rather than bringing back an earlier one, so the lives of two
    // instances should not overlap.
    ~RecordingActivity() override;

    std::map<std::string, std::string> values;
    std::vector<std::string> calls;
    bool reachable = true;

    // Calls other than the store's reads and writes.
    std::vector<std::string> platformCalls() const;

    void showFullScreenAd() override { record("showFullScreenAd"); }
    void facebookLogout() override { record("facebookLogout"); }
    void facebookShareText(const std::string& text) override { record("facebookShareText " + text); }
    void facebookPostScore(int score) override { record("facebookPostScore " + std::to_string(score)); }
    void facebookGetFriendsScoresAsynch(bool flag) override
    {
        // The flag is spelled out as a word, because std::to_string would give 1 or 0.
        record(std::string("facebookGetFriendsScoresAsynch ") + (flag ? "true" : "false"));
    }
    void facebookSendFriendRequest(const std::string& userId, const std::string& message) override
    {
        record("facebookSendFriendRequest " + userId + " " + message);
    }
    void facebookSendFriendsRequest() override { record("facebookSendFriendsRequest"); }
    void loadStore() override { record("loadStore"); }
    void purchaseItem(const std::string& sku) override { record("purchaseItem " + sku); }
    void logEvent(const std::string& name) override { record("logEvent " + name); }
    void logEventStart(const std::string& name) override { record("logEventStart " + name); }
    void logEventEnd(const std::string& name) override { record("logEventEnd " + name); }
    // Returns false and leaves value untouched when the key is absent or the store is unreachable.
    bool getValueForKey(const std::string& key, std::string& value) override;
    void setValueForKey(const std::string& key, const std::string& value) override;
    void openFacebookFanPage() override { record("openFacebookFanPage"); }
    void watchYoutubeTrailer() override { record("watchYoutubeTrailer"); }
    void installNibbetNuts() override { record("installNibbetNuts"); }
    void installNibbetNutsSeasons() override { record("installNibbetNutsSeasons"); }
    void installZandoo() override { record("installZandoo"); }
    void showRateApp() override { record("showRateApp"); }

private:
    void record(const std::string& call) { calls.push_back(call); }
};
