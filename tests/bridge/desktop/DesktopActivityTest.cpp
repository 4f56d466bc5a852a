/*
 * Exercises the desktop activity from the game's side: calls go into GameApi, which passes them to
 * the current activity, and results come back through callbacks, the log or files in a temporary
 * directory. Store loading, purchases and friends' scores answer later, so a test must advance
 * time before it looks. The recorders are locals of the tests while GameApi is shared, and
 * TearDown therefore detaches them. The last test installs no activity and lets the program make
 * its default one.
 */
#include "desktop/activity/DesktopActivity.h"
#include "Classes/bridge/RunOnUI.h"
#include "Classes/progress/GameApi.h"
#include "engine/platform/FileUtils.h"
#include "tests/bridge/TempDirectory.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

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

// Joins the user id and the JSON with a space, so one string comparison checks both.
class RecordingFriends : public FacebookFriendsScoresCallback {
public:
    std::vector<std::string> events;
    void onComplete(std::string userId, std::string json) override { events.push_back(userId + " " + json); }
    void onFailed() override { events.push_back("failed"); }
};

using Strings = std::vector<std::string>;

class DesktopActivityTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        activity = std::make_unique<DesktopActivity>(directory.path());
        Activity::setCurrent(activity.get());
    }
    void TearDown() override
    {
        // The shop and friends recorders are gone once a test body ends, so GameApi has to drop
        // its pointers to them before another test runs.
        api.setStoreCallback(nullptr);
        api.clearFacebookFriendsScoresCallback();
        Activity::setCurrent(nullptr);
        activity.reset();
        HeadlessTest::TearDown();
    }

    void writeFriendsFile(const std::string& text)
    {
        // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end
        // of the statement, so the file is complete on return, and an earlier one is replaced.
        std::ofstream(directory.file(DesktopActivity::kFriendsScoresFileName), std::ios::binary) << text;
    }

    TempDirectory directory;
    std::unique_ptr<DesktopActivity> activity;
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(DesktopActivityTest, StoredValuesOutliveTheActivity)
{
    api.setCoinsBalance(4242);
    // A stored zero, like the false below, must come back as it is and not be taken for a missing
    // value.
    api.setItemCount(eItemBoost, 0);
    api.setSoundsOn(false);
    // Checked while the activity is still alive, so the store cannot be something written just at
    // its destruction.
    EXPECT_TRUE(std::filesystem::exists(directory.file(DesktopActivity::kStoreFileName)));

    activity = std::make_unique<DesktopActivity>(directory.path()); // a restart
    // The assignment above destroyed the old activity, so the new one must be made current before
    // GameApi is used again.
    Activity::setCurrent(activity.get());
    EXPECT_EQ(api.getCoinsBalance(), 4242);
    EXPECT_EQ(api.getItemCount(eItemBoost), 0);
    EXPECT_FALSE(api.getSoundsOn());
    // Music was never written, so this reads its default.
    EXPECT_TRUE(api.getMusicOn());
}

TEST_F(DesktopActivityTest, LoadingTheStoreReportsEveryPackWithItsPriceALittleLater)
{
    RecordingStore shop;
    api.setStoreCallback(&shop);
    api.initializeStore();
    // Looks at both sides of the delay: 0.05 s before it nothing has arrived, and 0.05 s after it
    // the single report has.
    advance(BillingSandbox::kLoadDelay - 0.05f);
    EXPECT_TRUE(shop.events.empty());
    advance(0.1f);
    EXPECT_EQ(shop.events, Strings{"loaded"});
    for (const BillingSandbox::Product& product : BillingSandbox::products()) {
        StoreItemData data = api.getStoreItemData(product.sku);
        EXPECT_EQ(data.mSku, product.sku);
        EXPECT_EQ(data.mPrice, product.price);
        EXPECT_FALSE(data.mText1.empty());
        EXPECT_TRUE(isCoinPack(api.skuToVirtualGood(product.sku))) << product.sku;
    }
    // Fixes the size of the catalogue; with an empty one the loop above would pass without
    // checking anything.
    EXPECT_EQ(BillingSandbox::products().size(), 9u);
}

TEST_F(DesktopActivityTest, AnUnreachableStoreReportsAnError)
{
    RecordingStore shop;
    api.setStoreCallback(&shop);
    // The request is still made and answered after the same delay, but with an error in place of
    // the loaded report.
    activity->getBilling().setStoreAvailable(false);
    api.initializeStore();
    advance(BillingSandbox::kLoadDelay + 0.05f);
    EXPECT_EQ(shop.events, Strings{"error"});
}

TEST_F(DesktopActivityTest, ABoughtPackIsHandedOverThenConsumedAndCreditedOnce)
{
    engine::testing::LogCapture log;
    RecordingStore shop;
    api.setStoreCallback(&shop);
    api.purchaseCoinsVirtualGood(eItemCoins2500);
    EXPECT_TRUE(log.contains("Analytics: buyCoinPack_coins_2500"));
    // By now the pack has been paid for and handed over, but the delay before its consumption is
    // still to come. Both the coins and the shop's report wait for that: the balance goes from
    // 1000 to 3500 in the next advance.
    advance(BillingSandbox::kPurchaseDelay + RunOnUI::kHandOffDelay);
    EXPECT_EQ(api.getCoinsBalance(), 1000) << "credited only when consumed";
    EXPECT_TRUE(shop.events.empty());
    advance(BillingSandbox::kConsumeDelay + 0.1f);
    EXPECT_EQ(api.getCoinsBalance(), 3500);
    EXPECT_EQ(shop.events, Strings{"purchased 10"});
    EXPECT_TRUE(log.contains("Analytics: buyCoinPackCompleted_coins_2500"));
    // Two more seconds would reveal a second credit or report.
    advance(2.f);
    EXPECT_EQ(api.getCoinsBalance(), 3500);
    EXPECT_EQ(shop.events, Strings{"purchased 10"});
}

TEST_F(DesktopActivityTest, FriendsScoresComeFromTheFileOnTheNextFrame)
{
    // The name holds a two-byte UTF-8 character, which has to reach the callback unchanged along
    // with the rest of the text.
    const std::string json =
        "{\"userId\": \"1001\", \"data\": [{\"score\": 420, \"user\": {\"id\": \"1002\", "
        "\"name\": \"Ana \xC3\xA7\"}}]}";
    writeFriendsFile(json);
    RecordingFriends friends;
    api.getFacebookFriendsScoreAsynch(&friends, true);
    // The request itself must not call back; the answer comes with the next frame, even though the
    // file is already there.
    EXPECT_TRUE(friends.events.empty());
    step(1.f / 60.f);
    EXPECT_EQ(friends.events, Strings{"1001 " + json});
}

TEST_F(DesktopActivityTest, TheSampleFriendsFileIsAccepted)
{
    std::filesystem::copy_file(std::string(HOPLARK_TEST_DATA) + "/bridge/friends_scores.json",
                               directory.file(DesktopActivity::kFriendsScoresFileName));
    std::string userId;
    std::string json;
    // Reads the file directly, without GameApi or a frame in between, so a failure here points to
    // the sample or to the reader.
    EXPECT_TRUE(activity->getFriendsScores().read(userId, json));
    EXPECT_EQ(userId, "1000001");
}

TEST_F(DesktopActivityTest, AMissingOrUnsoundFriendsFileFailsTheRequest)
{
    // The brackets balance, but they are nested 500 deep.
    const std::string nested = std::string(500, '[') + std::string(500, ']');
    // Would be sound JSON with a proper id and data. The padding alone is as long as the limit, so
    // the whole text exceeds it.
    const std::string oversized = "{\"userId\": \"1\", \"data\": [], \"pad\": \"" +
                                  std::string(FriendsScoresFile::kMaxBytes, 'x') + "\"}";
    // Besides broken JSON, this covers wrong shapes: an array at the top, no userId, a userId that
    // is a number, data that is an object, and text after the closing brace.
    const std::string cases[] = {"",
                                 "not json",
                                 "{\"userId\": \"1\"",
                                 "[]",
                                 "{\"data\": []}",
                                 "{\"userId\": 1001}",
                                 "{\"userId\": \"1\", \"data\": {}}",
                                 "{\"userId\": \"1\"} trailing",
                                 nested,
                                 oversized};
    {
        // Runs before the loop, while the directory has no friends file yet.
        RecordingFriends friends;
        api.getFacebookFriendsScoreAsynch(&friends, true);
        step(1.f / 60.f);
        EXPECT_EQ(friends.events, Strings{"failed"}) << "no file";
    }
    for (const std::string& text : cases) {
        writeFriendsFile(text);
        RecordingFriends friends;
        api.getFacebookFriendsScoreAsynch(&friends, true);
        step(1.f / 60.f);
        // Shortened so that the oversized case does not flood the failure message.
        EXPECT_EQ(friends.events, Strings{"failed"}) << text.substr(0, 60);
    }
}

TEST_F(DesktopActivityTest, AnalyticsGoToTheLogWithTheDurationOfTimedEvents)
{
    engine::testing::LogCapture log;
    api.logEvent("gameStarted");
    api.logEventStart("viewStore");
    api.logEventEnd("viewStore");
    // Ending an event that was never started is allowed: it is logged as such, without a duration.
    api.logEventEnd("neverStarted");
    EXPECT_TRUE(log.contains("Analytics: gameStarted"));
    EXPECT_TRUE(log.contains("Analytics: viewStore started"));
    EXPECT_TRUE(log.contains("Analytics: viewStore ended after"));
    EXPECT_TRUE(log.contains("Analytics: neverStarted ended (never started)"));
}

TEST_F(DesktopActivityTest, PlatformCallsAreLoggedNoOps)
{
    engine::testing::LogCapture log;
    api.showFullScreenAd();
    api.facebookLogout();
    api.shareFacebookText("I ran 300 m");
    api.postHighScore(300);
    api.inviteFriend("1002", "Beat me");
    api.inviteFriends();
    api.openFacebookFanPage();
    api.watchYoutubeTrailer();
    api.installNibbetNuts();
    api.installNibbetNutsSeasons();
    api.installZandoo();
    api.showRateApp();
    // One log line for each of the twelve calls above. No link opener is installed here, so the
    // calls that would open a page are logged as well.
    EXPECT_EQ(log.count("DesktopActivity: "), 12u);
    EXPECT_TRUE(log.contains("share \"I ran 300 m\""));
    EXPECT_TRUE(log.contains("post score 300"));
    EXPECT_TRUE(log.contains("challenge 1002: \"Beat me\""));
}

TEST_F(DesktopActivityTest, LinksGoToTheLinkOpenerAndAreLoggedWhenItCannotOpenThem)
{
    std::vector<std::string> opened;
    bool browserWorks = true;
    // Records the address before answering, so a refused link is listed too. The answer follows
    // browserWorks, which the test switches off after the first four links.
    activity->setLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return browserWorks;
    });
    engine::testing::LogCapture log;
    api.openFacebookFanPage();
    api.watchYoutubeTrailer();
    api.installNibbetNuts();
    api.installNibbetNutsSeasons();
    browserWorks = false;
    api.installZandoo();
    api.showRateApp();
    EXPECT_EQ(opened, (Strings{DesktopActivity::kFanPageUrl, DesktopActivity::kTrailerUrl,
                               DesktopActivity::kNibbetNutsUrl, DesktopActivity::kNibbetNutsSeasonsUrl,
                               DesktopActivity::kZandooUrl, DesktopActivity::kRateAppUrl}));
    // Four links opened and two refused, six in all, matching the six addresses recorded.
    EXPECT_EQ(log.count("in the browser"), 4u);
    EXPECT_EQ(log.count("(no browser opened)"), 2u);
    // A search limited to position 0 tests whether the address starts with the prefix.
    for (const std::string& url : opened)
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

// The one test that makes the program's default activity (made once per process).
TEST_F(DesktopActivityTest, WithoutAnInstalledActivityTheStoreIsInTheWritableDirectory)
{
    TempDirectory writable;
    // Has to come before the first call into GameApi below, because the default activity puts its
    // store in this directory when it is made.
    engine::FileUtils::getInstance().setWritablePath(writable.path());
    std::vector<DesktopActivity*> setUp;
    Activity::setDefaultActivitySetup([&](DesktopActivity& made) {
        setUp.push_back(&made);
        made.getBilling().setOutcome(BillingSandbox::Outcome::eFail);
    });
    // Takes away the fixture's activity, so the next GameApi call has to make the default one and
    // run the setup on it.
    Activity::setCurrent(nullptr);
    api.setHighScore(77);
    EXPECT_EQ(api.getHighScore(), 77);
    EXPECT_TRUE(std::filesystem::exists(writable.file(DesktopActivity::kStoreFileName)));
    // Both the write and the read of the high score went through the same activity. The assertion
    // also guards the indexing below.
    ASSERT_EQ(setUp.size(), 1u) << "the program's setup runs once, on the activity it makes";
    EXPECT_EQ(setUp[0], Activity::current());
    EXPECT_EQ(setUp[0]->getBilling().getOutcome(), BillingSandbox::Outcome::eFail);
    // The setup captures a local vector by reference and must not stay registered after this test.
    Activity::setDefaultActivitySetup(nullptr);
    engine::FileUtils::getInstance().setWritablePath("");
}

} // namespace
