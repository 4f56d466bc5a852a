/*
 * Checks when full-screen ads and the rating and Facebook prompts appear, depending on games
 * played and items bought. The tests set these counts on the shared GameApi, call it or AdPacing,
 * and compare the platform calls the activity has recorded. Where a test goes through several
 * cases, it clears the recorded calls before each, so that an ad from one isn't counted for the
 * next.
 */
#include "Classes/progress/AdPacing.h"
#include "Classes/progress/GameApi.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class AdPacingTest : public ::testing::Test {
protected:
    void played(int gamesPlayed, int itemsBought)
    {
        api.setGamesPlayed(gamesPlayed);
        api.setItemsBought(itemsBought);
    }

    RecordingActivity activity;
    // Declared after the activity, so the recorder is constructed before sharedGameApi() is
    // called.
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(AdPacingTest, ShareTextsNameTheScoreAndTheGame)
{
    api.shareScore(1520);
    api.shareFlappyScore(7);
    EXPECT_EQ(activity.platformCalls(), (Strings{"facebookShareText I just scored 1520 In Hoplark!",
                                                 "facebookShareText I just scored 7 In Flappy Hoplark!"}));
}

// The spending score is coin packs bought per finished run, times 1000; ads below 5.
TEST_F(AdPacingTest, SmartAdsGoToPlayersWhoSpendLittle)
{
    struct Case {
        int gamesPlayed;
        int itemsBought;
        bool ad;
        const char* score;
    };
    // One item in 300 games scores 1 / 300 * 1000 = 3.33 and gets an ad; one in 200 scores exactly
    // 5 and gets none, so the limit itself is excluded. With no games played there is no ad,
    // although the logged score is 0.
    const Case cases[] = {
        {0, 0, false, "spendingScore 0.000000"},    {100, 0, true, "spendingScore 0.000000"},
        {100, 1, false, "spendingScore 10.000000"}, {300, 1, true, "spendingScore 3.333333"},
        {200, 1, false, "spendingScore 5.000000"},
    };
    for (const Case& c : cases) {
        activity.calls.clear();
        played(c.gamesPlayed, c.itemsBought);
        engine::testing::LogCapture log;
        api.showFullScreenAdSmart();
        EXPECT_EQ(activity.platformCalls(), c.ad ? Strings{"showFullScreenAd"} : Strings{}) << c.gamesPlayed;
        EXPECT_TRUE(log.contains(c.score)) << c.gamesPlayed;
        EXPECT_TRUE(log.contains("Games Played " + std::to_string(c.gamesPlayed)));
        EXPECT_TRUE(log.contains("Items bought " + std::to_string(c.itemsBought)));
    }
}

TEST_F(AdPacingTest, TheMainMenuAtStartUpShowsAnAdAfterTwoRunsWithoutPurchases)
{
    struct Case {
        int gamesPlayed;
        int itemsBought;
        bool ad;
    };
    // One run is too few for an ad and two are enough. One item in 50 runs scores 20, well over
    // the limit of 5.
    for (const Case& c : {Case{1, 0, false}, Case{2, 0, true}, Case{50, 1, false}}) {
        activity.calls.clear();
        played(c.gamesPlayed, c.itemsBought);
        EXPECT_EQ(AdPacing::onMainMenuShown(api, false), AdPacing::eMenuPromptNone);
        EXPECT_EQ(activity.platformCalls(), c.ad ? Strings{"showFullScreenAd"} : Strings{}) << c.gamesPlayed;
    }
    // At start-up no prompt is ever offered.
    EXPECT_TRUE(api.getShowRate());
    EXPECT_TRUE(api.getAskUseFacebook());
}

// After 11 finished runs: the rating prompt, then the Facebook prompt, then smart ads.
TEST_F(AdPacingTest, ReturnsFromARunOfferEachPromptOnceBeforeAnyAd)
{
    played(11, 0);
    // Offering a prompt clears its flag, so the same call, repeated with the same counts, moves on
    // to the next choice.
    EXPECT_EQ(AdPacing::onMainMenuShown(api, true), AdPacing::eMenuPromptRate);
    EXPECT_FALSE(api.getShowRate());
    EXPECT_EQ(AdPacing::onMainMenuShown(api, true), AdPacing::eMenuPromptFacebook);
    EXPECT_FALSE(api.getAskUseFacebook());
    EXPECT_TRUE(activity.platformCalls().empty());

    // With both flags cleared the ad rule decides: no items in 11 runs score 0, which is below 5.
    EXPECT_EQ(AdPacing::onMainMenuShown(api, true), AdPacing::eMenuPromptNone);
    EXPECT_EQ(activity.platformCalls(), Strings{"showFullScreenAd"});
}

TEST_F(AdPacingTest, NoRatingPromptBeforeElevenRunsAndNoFacebookPromptWithFacebookOn)
{
    // Ten runs are one short of the rating prompt, and Facebook being on rules out the other. The
    // call falls through to the ad and leaves both flags set for later.
    played(10, 0);
    api.setUseFacebook(true);
    EXPECT_EQ(AdPacing::onMainMenuShown(api, true), AdPacing::eMenuPromptNone);
    EXPECT_TRUE(api.getShowRate());
    EXPECT_TRUE(api.getAskUseFacebook());
    EXPECT_EQ(activity.platformCalls(), Strings{"showFullScreenAd"});
}

TEST_F(AdPacingTest, TheEndOfRunMenuShowsAnAdOnEvenDrawsToPlayersWhoNeverBought)
{
    int ads = 0;
    // A fixed seed makes the draws repeatable. About half of 200 should be even, so the bounds of
    // 60 and 140 leave wide room around 100.
    srand48(11);
    for (int i = 0; i < 200; ++i) {
        activity.calls.clear();
        AdPacing::onEndOfRunMenu(api);
        ads += activity.platformCalls().empty() ? 0 : 1;
    }
    EXPECT_GT(ads, 60);
    EXPECT_LT(ads, 140);

    srand48(11);
    const long first = lrand48();
    // Seeding again replays the number just read into `first`, so the menu's own draw is known
    // beforehand: even means one ad, odd means none.
    srand48(11);
    activity.calls.clear();
    AdPacing::onEndOfRunMenu(api);
    EXPECT_EQ(activity.platformCalls().size(), first % 2 == 0 ? 1u : 0u);

    // A single purchase ends these ads whatever the draw; without it, about 25 of the 50 menus
    // would show one.
    api.setItemsBought(1);
    activity.calls.clear();
    for (int i = 0; i < 50; ++i)
        AdPacing::onEndOfRunMenu(api);
    EXPECT_TRUE(activity.platformCalls().empty());
}

} // namespace
