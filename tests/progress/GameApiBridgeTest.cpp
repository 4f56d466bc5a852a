/*
 * Checks both directions of the bridge between the game and the platform activity. Outward, a call
 * on the shared GameApi must appear in the activity's recorded calls; inward, a test plays the
 * platform by calling GameApi's report methods and then reads what the recording listeners wrote
 * down. Coin credits are checked through the activity's stored values, which are new for each
 * test. The shared GameApi outlives a test, so the listeners set on it have to be taken off again
 * afterwards.
 */
#include "Classes/progress/GameApi.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes each store report down as text, with the item as its enumerator's number, so one
// comparison checks kind, item, order and count together.
class RecordingStore : public StoreCallback {
public:
    std::vector<std::string> events;
    void onStoreLoaded() override { events.push_back("loaded"); }
    void onStoreError() override { events.push_back("error"); }
    void onItemPurchased(VirtualGoodItem item) override
    {
        events.push_back("purchased " + std::to_string(item));
    }
    void onItemPurchaseError(VirtualGoodItem item) override
    {
        events.push_back("purchaseError " + std::to_string(item));
    }
};

class RecordingFriends : public FacebookFriendsScoresCallback {
public:
    std::vector<std::string> events;
    // Runs after the event has been recorded, so a handler can tell from events.size() which
    // answer it is in; when left empty, answers are only recorded.
    std::function<void()> onAnswer;
    void onComplete(std::string userId, std::string json) override
    {
        events.push_back("complete " + userId + " " + json);
        if (onAnswer) onAnswer();
    }
    void onFailed() override
    {
        events.push_back("failed");
        if (onAnswer) onAnswer();
    }
};

class GameApiBridgeTest : public ::testing::Test {
protected:
    // Runs after the test body has ended and its local listeners are destroyed. Without these two
    // calls the shared GameApi would keep pointers to them into the next test.
    void TearDown() override
    {
        api.setStoreCallback(nullptr);
        api.clearFacebookFriendsScoresCallback();
    }

    RecordingActivity activity;
    GameApi& api = *GameApi::sharedGameApi();
};

using Strings = std::vector<std::string>;

TEST_F(GameApiBridgeTest, EveryCallReachesTheActivityWithItsArguments)
{
    struct Call {
        std::function<void(GameApi&)> make;
        const char* reaches;
    };
    const Call calls[] = {
        {[](GameApi& a) { a.showFullScreenAd(); }, "showFullScreenAd"},
        {[](GameApi& a) { a.facebookLogout(); }, "facebookLogout"},
        {[](GameApi& a) { a.shareFacebookText("I ran 300 m"); }, "facebookShareText I ran 300 m"},
        {[](GameApi& a) { a.postHighScore(-3); }, "facebookPostScore -3"},
        {[](GameApi& a) { a.getFacebookFriendsScoreAsynchInternal(true); },
         "facebookGetFriendsScoresAsynch true"},
        {[](GameApi& a) { a.inviteFriend("1002", "Beat me"); }, "facebookSendFriendRequest 1002 Beat me"},
        {[](GameApi& a) { a.inviteFriends(); }, "facebookSendFriendsRequest"},
        {[](GameApi& a) { a.initializeStore(); }, "loadStore"},
        {[](GameApi& a) { a.requestPurchaseSku("coins_250"); }, "purchaseItem coins_250"},
        {[](GameApi& a) { a.logEvent("gameStarted"); }, "logEvent gameStarted"},
        {[](GameApi& a) { a.logEventStart("viewStore"); }, "logEventStart viewStore"},
        {[](GameApi& a) { a.logEventEnd("viewStore"); }, "logEventEnd viewStore"},
        {[](GameApi& a) { a.openFacebookFanPage(); }, "openFacebookFanPage"},
        {[](GameApi& a) { a.watchYoutubeTrailer(); }, "watchYoutubeTrailer"},
        {[](GameApi& a) { a.installNibbetNuts(); }, "installNibbetNuts"},
        {[](GameApi& a) { a.installNibbetNutsSeasons(); }, "installNibbetNutsSeasons"},
        {[](GameApi& a) { a.installZandoo(); }, "installZandoo"},
        {[](GameApi& a) { a.showRateApp(); }, "showRateApp"},
    };
    for (const Call& call : calls) {
        // Cleared for each row, so that comparing with a one-element list also proves the call
        // caused nothing else on the activity.
        activity.calls.clear();
        call.make(api);
        EXPECT_EQ(activity.calls, Strings{call.reaches});
    }
}

TEST_F(GameApiBridgeTest, BuyingACoinPackLogsAndRequestsItsSku)
{
    api.purchaseCoinsVirtualGood(eItemCoins500);
    // The order counts as well: the purchase attempt is logged before the SKU is requested.
    EXPECT_EQ(activity.calls, (Strings{"logEvent buyCoinPack_coins_500", "purchaseItem coins_500"}));
}

TEST_F(GameApiBridgeTest, ASecondFriendsRequestTakesOverTheListenerAndOnlyOneAnswerIsDelivered)
{
    RecordingFriends first;
    RecordingFriends second;
    api.getFacebookFriendsScoreAsynch(&first, true);
    // Both requests go out to the platform, but only one listener is held: the second pointer
    // replaces the first.
    api.getFacebookFriendsScoreAsynch(&second, true);
    EXPECT_EQ(activity.calls,
              (Strings{"facebookGetFriendsScoresAsynch true", "facebookGetFriendsScoresAsynch true"}));

    api.onFacebookFriendsScoresCompleted("1001", "{\"data\":[]}");
    // The first answer used up the listener, so a late success and a late failure are both dropped
    // until somebody asks again.
    api.onFacebookFriendsScoresCompleted("1001", "late");
    api.onFacebookFriendsScoresFailed();
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events, Strings{"complete 1001 {\"data\":[]}"});
}

TEST_F(GameApiBridgeTest, AFailureIsDeliveredOnceAndAClearedListenerHearsNothing)
{
    RecordingFriends friends;
    api.getFacebookFriendsScoreAsynch(&friends, true);
    api.onFacebookFriendsScoresFailed();
    api.onFacebookFriendsScoresFailed();
    EXPECT_EQ(friends.events, Strings{"failed"});

    api.getFacebookFriendsScoreAsynch(&friends, true);
    // The request is still open on the platform's side when its listener goes away; the answer
    // then has nobody to reach and must be ignored.
    api.clearFacebookFriendsScoresCallback();
    api.onFacebookFriendsScoresCompleted("1001", "{}");
    EXPECT_EQ(friends.events, Strings{"failed"});
}

TEST_F(GameApiBridgeTest, AListenerMayAskAgainFromItsAnswer)
{
    RecordingFriends friends;
    friends.onAnswer = [&] {
        // The event is recorded before this runs, so the size is 1 in the first answer and 2 in
        // the second, which ends the chain. GameApi has to let go of the listener before calling
        // it: clearing it afterwards would wipe out the request made here, and "complete 7 {}"
        // would be lost.
        if (friends.events.size() == 1) api.getFacebookFriendsScoreAsynch(&friends, true);
    };
    api.getFacebookFriendsScoreAsynch(&friends, true);
    api.onFacebookFriendsScoresFailed();
    api.onFacebookFriendsScoresCompleted("7", "{}");
    EXPECT_EQ(friends.events, (Strings{"failed", "complete 7 {}"}));
}

TEST_F(GameApiBridgeTest, StoreItemDataIsEmptyUntilReportedAndTheLastReportWins)
{
    StoreItemData unknown = api.getStoreItemData("never_reported");
    // Joining the four texts checks in one step that all of them are empty.
    EXPECT_EQ(unknown.mSku + unknown.mText1 + unknown.mText2 + unknown.mPrice, "");

    engine::testing::LogCapture log;
    api.updateStoreItem("coins_2500", "2500 Coins", "A sack", "$9.99");
    api.updateStoreItem("coins_2500", "Coins", "Sack", "9,99 EUR");
    StoreItemData data = api.getStoreItemData("coins_2500");
    EXPECT_EQ(data.mSku, "coins_2500");
    EXPECT_EQ(data.mText1, "Coins");
    EXPECT_EQ(data.mText2, "Sack");
    EXPECT_EQ(data.mPrice, "9,99 EUR");
    // The replaced price is logged too, since every report writes its own line.
    EXPECT_TRUE(log.contains("updateStoreItem coins_2500 $9.99"));
    EXPECT_TRUE(log.contains("updateStoreItem coins_2500 9,99 EUR"));
}

TEST_F(GameApiBridgeTest, AConsumedPackCreditsItsCoinsAndTellsTheOpenShop)
{
    const std::pair<const char*, long> packs[] = {
        {"coins_100", 100},     {"coins_250", 250},     {"coins_500", 500},
        {"coins_1000", 1000},   {"coins_2500", 2500},   {"coins_5000", 5000},
        {"coins_10000", 10000}, {"coins_40000", 40000}, {"coins_100000", 100000},
    };
    RecordingStore shop;
    api.setStoreCallback(&shop);
    for (const auto& [sku, coins] : packs) {
        // With no stored balance the credit starts from the default of 1000, so coins_100 gives
        // 1100 and no pack builds on the one before.
        activity.values.clear();
        activity.calls.clear();
        shop.events.clear();
        api.consumeStoreItem(sku);
        EXPECT_EQ(api.getCoinsBalance(), 1000 + coins) << sku;
        // Reads of stored values are recorded in calls as well, so the platform calls are compared
        // on their own.
        EXPECT_EQ(activity.platformCalls(), Strings{std::string("logEvent buyCoinPackCompleted_") + sku});
        EXPECT_EQ(shop.events, Strings{"purchased " + std::to_string(api.skuToVirtualGood(sku))});
    }
}

TEST_F(GameApiBridgeTest, AConsumedPackIsCreditedWithTheShopClosed)
{
    activity.values["coinsBalance"] = "5";
    // The credit does not depend on a listener: with none set, 5 + 40000 is still stored.
    api.consumeStoreItem("coins_40000");
    EXPECT_EQ(api.getCoinsBalance(), 40005);
}

TEST_F(GameApiBridgeTest, AnUnknownSkuCreditsNothingAndReportsNoGood)
{
    RecordingStore shop;
    api.setStoreCallback(&shop);
    api.consumeStoreItem("gold_bar");
    api.consumeStoreItem("");
    // Uses count() because operator[] would create the entry whose absence is being checked.
    EXPECT_EQ(activity.values.count("coinsBalance"), 0u);
    EXPECT_EQ(shop.events, (Strings{"purchased 0", "purchased 0"}));
}

TEST_F(GameApiBridgeTest, CreditsStopAtTheLargestStoredBalance)
{
    // 2147480000 + 100000 is 2147580000, which is 96353 above the 32-bit limit, so the balance
    // stops at 2147483647 instead of wrapping to a negative number.
    activity.values["coinsBalance"] = "2147480000";
    api.consumeStoreItem("coins_100000");
    EXPECT_EQ(api.getCoinsBalance(), 2147483647);
}

TEST_F(GameApiBridgeTest, StoreReportsReachOnlyAnOpenShop)
{
    // No listener is set yet, so these three reports must be dropped without touching a null
    // pointer.
    api.onStoreLoaded();
    api.onStoreError();
    api.onItemSkuPurchaseError("coins_250");

    RecordingStore shop;
    api.setStoreCallback(&shop);
    api.onStoreLoaded();
    api.onStoreError();
    api.onItemSkuPurchased("coins_250"); // credited and reported on consumption only
    api.onItemSkuPurchaseError("coins_250");
    api.onItemSkuPurchaseError("nonsense");
    EXPECT_EQ(shop.events, (Strings{"loaded", "error", "purchaseError 7", "purchaseError 0"}));
    // An untouched store shows that the purchase report credited nothing by itself.
    EXPECT_TRUE(activity.values.empty());
}

} // namespace
