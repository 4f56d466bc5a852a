/*
 * Checks that a purchase result given to RunOnUI is delivered once by the scheduler, a tenth of a
 * second later, and that the hand-off object is then freed. Each test schedules hand-offs, moves
 * time by hand with step, and compares two things: the events the recording shop received through
 * GameApi, and the number of live engine objects against the count taken in SetUp.
 */
#include "Classes/bridge/RunOnUI.h"
#include "Classes/progress/GameApi.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/support/HeadlessDirector.h"

#include <gtest/gtest.h>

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

class RunOnUITest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        api.setStoreCallback(&shop);
        // Taken last, so objects made by the set-up itself are already counted and a difference
        // points to a living hand-off.
        baseline = engine::Ref::liveObjectCount();
    }
    void TearDown() override
    {
        // GameApi is shared and outlives the fixture, so it must let go of shop before that member
        // is destroyed.
        api.setStoreCallback(nullptr);
        HeadlessTest::TearDown();
    }

    RecordingActivity activity;
    RecordingStore shop;
    GameApi& api = *GameApi::sharedGameApi();
    std::size_t baseline = 0;
};

using Strings = std::vector<std::string>;

TEST_F(RunOnUITest, APurchaseErrorReachesTheShopOnceATenthOfASecondLaterAndTheHandOffIsFreed)
{
    RunOnUI::scheduleItemPurchaseError("coins_250");
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline + 1);
    step(0.05f);
    EXPECT_TRUE(shop.events.empty());
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline + 1) << "the scheduler keeps the hand-off alive";
    // The two steps add up to 0.11 s, just past the delay of 0.1 s.
    step(0.06f);
    EXPECT_EQ(shop.events, Strings{"purchaseError 7"});
    step(0.1f, 10);
    EXPECT_EQ(shop.events, Strings{"purchaseError 7"});
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline);
}

TEST_F(RunOnUITest, APurchaseRunsOnceAndChangesNothingUntilThePackIsConsumed)
{
    RunOnUI::scheduleItemPurchased("coins_100");
    step(0.11f);
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline);
    step(0.1f, 5);
    EXPECT_TRUE(shop.events.empty());
    EXPECT_TRUE(activity.calls.empty());
}

TEST_F(RunOnUITest, SeveralHandOffsKeepTheirOwnProducts)
{
    RunOnUI::scheduleItemPurchaseError("coins_500");
    RunOnUI::scheduleItemPurchaseError("unknown");
    RunOnUI::scheduleItemPurchased("coins_1000");
    RunOnUI::scheduleItemPurchaseError("coins_100000");
    step(0.1f);
    // Events keep the order of scheduling. The unknown product arrives as item 0, and the purchase
    // of coins_1000 adds no event.
    EXPECT_EQ(shop.events, (Strings{"purchaseError 8", "purchaseError 0", "purchaseError 14"}));
    step(0.f);
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline);
}

TEST_F(RunOnUITest, AHandOffLeftScheduledIsFreedWithTheScheduler)
{
    RunOnUI::scheduleItemPurchased("coins_100");
    // No step has run yet, so the hand-off is dropped before its delay is over.
    director().reset();
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline);
}

} // namespace
