/*
 * Drives the coin shop screen through loading, free offers and purchases. With the recording
 * activity the test plays the billing itself: billingLoads() hands over the prices and reports the
 * store as loaded, and the rows exist from then on. With the sandbox fixture the current activity
 * is swapped before the shop opens, so products and purchase outcomes come from the desktop's
 * billing. The tests move time on with step() and wait(), so what they expect of dialogs and links
 * depends on the waits before it.
 */
#include "Classes/store/StoreScenePacks.h"
#include "Classes/bridge/RunOnUI.h"
#include "Classes/kit/GameDialog.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/MenuScrollView.h"
#include "Classes/kit/ScrollLayerButton.h"
#include "Classes/progress/GameApi.h"
#include "desktop/activity/DesktopActivity.h"
#include "engine/scene/LabelBMFont.h"
#include "tests/bridge/TempDirectory.h"
#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using storetest::StoreScreenTest;
using Strings = std::vector<std::string>;
using Outcome = BillingSandbox::Outcome;

// In the order of the shop's first five rows, so that prices[i] in billingLoads() is also the
// price of row i.
const char* const kPackSkus[] = {"coins_100000", "coins_40000", "coins_5000", "coins_2500", "coins_1000"};

class StoreScenePacksTest : public StoreScreenTest {
protected:
    StoreScenePacks* openShop()
    {
        show(StoreScenePacks::scene(eItemNone));
        return runningLayer<StoreScenePacks>();
    }
    // The billing reports its products and that the store is ready.
    void billingLoads(const Strings& prices)
    {
        // The prices go in before the store is reported as loaded, because that report is what
        // makes the shop build its rows. There are five SKUs, so prices may hold five entries at
        // most.
        for (std::size_t i = 0; i < prices.size(); ++i)
            api.updateStoreItem(kPackSkus[i], "", "", prices[i]);
        api.onStoreLoaded();
        step(1.f / 60.f);
    }
    // Gives -1 for a good that is not listed, which is how the tests see that an offer has left.
    // Row numbers shift when the list is rebuilt, so look them up again after that.
    int rowOf(StoreScenePacks* shop, VirtualGoodItem good)
    {
        const std::vector<StoreItem>& items = shop->getItems();
        auto found =
            std::find_if(items.begin(), items.end(), [good](const StoreItem& i) { return i.mItem == good; });
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }
    // Taps the row as a player would. The row has to be scrolled into view and the scrolling has
    // to come to rest first, or the tap would land elsewhere. A failed ASSERT leaves this helper
    // but not the test that called it.
    void choose(StoreScenePacks* shop, VirtualGoodItem good)
    {
        ScrollLayerButton* button = shop->getRowButton(rowOf(shop, good));
        ASSERT_NE(button, nullptr) << good;
        shop->getScrollView()->scrollToShow(button);
        wait(2.f);
        tapNode(button);
        step(1.f / 60.f);
    }
    // Counts exact matches of the whole recorded call, arguments included.
    std::size_t callsOf(const std::string& call) const
    {
        return static_cast<std::size_t>(std::count(activity.calls.begin(), activity.calls.end(), call));
    }

    GameApi& api = *GameApi::sharedGameApi();
};

// The prices mix currencies, decimal signs and spacing to show that the billing's text is
// displayed as it comes. The yen price is written as two literals because a hex escape would
// otherwise swallow the digits after it.
TEST_F(StoreScenePacksTest, ListsThePacksAtThePricesTheBillingReports)
{
    StoreScenePacks* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(dialogText(), "Loading Store...");
    EXPECT_EQ(callsOf("loadStore"), 1u);
    EXPECT_EQ(shop->getScrollView(), nullptr) << "no rows before the store loads";
    EXPECT_EQ(activity.platformCalls().back(), "logEventStart inStoreCoinPack");

    // (What a price never reported shows is GameApi's to say: its products outlive a test.)
    const Strings prices = {"12,34 \xE2\x82\xAC", "US$ 7.77", "0.50",
                            "\xC2\xA5"
                            "120",
                            "R$ 1.000,00"};
    billingLoads(prices);
    wait(1.f);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr) << "the loading dialog closed";
    ASSERT_TRUE(shop->areItemsShown());
    ASSERT_EQ(shop->getItems().size(), 10u);
    // The five packs show the billing's prices, the five free offers show none.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(shop->getPriceText(row), row < 5 ? prices[row] : "") << row;
    EXPECT_TRUE(showsText(shop, "100,000 Coins"));
    EXPECT_TRUE(showsText(shop, "Install Zandoo"));

    // The same pointer after the second report proves that the list was kept and not replaced by
    // an equal one.
    MenuScrollView* list = shop->getScrollView();
    api.onStoreLoaded(); // a second report builds nothing twice
    step(1.f / 60.f);
    EXPECT_EQ(shop->getScrollView(), list);
}

TEST_F(StoreScenePacksTest, AStoreErrorClosesTheLoadingDialogAndLeavesNoRows)
{
    StoreScenePacks* shop = openShop();
    api.onStoreError();
    wait(1.f);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    EXPECT_FALSE(shop->areItemsShown());
    EXPECT_EQ(shop->getScrollView(), nullptr);
    // The error has closed the loading dialog, so the back key leaves the shop at once instead of
    // closing a dialog first.
    shop->keyBackClicked();
    wait(1.f);
    EXPECT_NE(runningLayer<StoreScene>(), nullptr);
    EXPECT_EQ(runningLayer<StoreScenePacks>(), nullptr);
    EXPECT_EQ(activity.platformCalls().back(), "logEventStart inStore");
}

// Follows one offer along its timeline: coins and event at the tap, the link after
// kOfferLinkDelay, then the dialog's delay, and the new list after kOfferRebuildDelay.
TEST_F(StoreScenePacksTest, AFreeOfferGivesItsCoinsThenOpensItsLinkAndLeavesTheList)
{
    StoreScenePacks* shop = openShop();
    billingLoads({"1", "2", "3", "4", "5"});
    wait(1.f);
    choose(shop, eItemFreeCoinsTrailer);
    EXPECT_EQ(api.getCoinsBalance(), 1500) << "at once";
    EXPECT_EQ(api.getItemCount(eItemFreeCoinsTrailer), 1);
    EXPECT_EQ(dialogText(), "Loading...");
    EXPECT_EQ(shop->getPendingFreeOffer(), eItemFreeCoinsTrailer);
    EXPECT_EQ(callsOf("logEvent buyFreeCoinPack_2"), 1u);

    // Stops 0.1 s short of the delay and then goes 0.1 s past it, so the link is pinned to that
    // moment from both sides.
    wait(StoreScenePacks::kOfferLinkDelay - 0.1f);
    EXPECT_EQ(callsOf("watchYoutubeTrailer"), 0u);
    wait(0.2f);
    EXPECT_EQ(callsOf("watchYoutubeTrailer"), 1u);
    EXPECT_EQ(dialogText(), "Loading...");
    wait(StoreScenePacks::kOfferDialogDelay);
    // The old list must stay until the rebuild, since the row that was pressed belongs to it.
    EXPECT_EQ(shop->getItems().size(), 10u) << "not rebuilt yet";
    wait(StoreScenePacks::kOfferRebuildDelay + 0.5f);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    EXPECT_EQ(shop->getItems().size(), 9u);
    EXPECT_EQ(rowOf(shop, eItemFreeCoinsTrailer), -1);
    // The trailer was in row 6, and the fan page in row 5 is the one above it.
    EXPECT_EQ(shop->getHighlightedItem(), eItemFreeCoinsFanPage) << "the list stays at the row above";
    EXPECT_EQ(shop->getCoinsBalanceLabel()->getString(), "1500");
    // Closing the dialog and rebuilding the list must not open the link a second time.
    EXPECT_EQ(callsOf("watchYoutubeTrailer"), 1u);
}

TEST_F(StoreScenePacksTest, AnOfferTakenAlreadyGivesNothing)
{
    StoreScenePacks* shop = openShop();
    billingLoads({"1", "2", "3", "4", "5"});
    ScrollLayerButton* button = shop->getRowButton(rowOf(shop, eItemFreeCoinsNibbetNutsSeasons));
    ASSERT_NE(button, nullptr);
    // The callback is called directly because the loading dialog is up after the first press. It
    // stands for a second press that reaches the old row: 1500 coins and one event, not 2000 and
    // two.
    shop->menuChooseCallback(button);
    shop->menuChooseCallback(button); // before the list is rebuilt
    wait(6.f);
    EXPECT_EQ(api.getCoinsBalance(), 1500);
    EXPECT_EQ(callsOf("logEvent buyFreeCoinPack_4"), 1u);
}

// Takes three offers in turn in the same shop, so it also shows that a rebuilt list still works.
// They give 3 times 500 on top of 1000 coins, and 10 rows less 3 leave 7.
TEST_F(StoreScenePacksTest, TheOfferLinkOpensAfterTheHandOverAndTheListIsRebuiltAfterIt)
{
    StoreScenePacks* shop = openShop();
    billingLoads({"1", "2", "3", "4", "5"});
    wait(1.f);
    struct Offer {
        VirtualGoodItem good;
        const char* link;
    };
    for (const Offer& offer :
         {Offer{eItemFreeCoinsZandoo, "installZandoo"}, Offer{eItemFreeCoinsFanPage, "openFacebookFanPage"},
          Offer{eItemFreeCoinsNibbetNuts, "installNibbetNuts"}}) {
        SCOPED_TRACE(offer.link);
        // Fetched anew in each round, because the rebuild at the end of the round before replaced
        // the rows.
        ScrollLayerButton* button = shop->getRowButton(rowOf(shop, offer.good));
        ASSERT_NE(button, nullptr);
        shop->menuChooseCallback(button);
        wait(StoreScenePacks::kOfferLinkDelay - 0.1f);
        EXPECT_EQ(callsOf(offer.link), 0u);
        wait(0.2f);
        EXPECT_EQ(callsOf(offer.link), 1u);
        EXPECT_EQ(dialogText(), "Loading...");
        // With the 0.1 s already past the link, this runs beyond the dialog's delay and the
        // rebuild's delay with some room to spare.
        wait(StoreScenePacks::kOfferDialogDelay + StoreScenePacks::kOfferRebuildDelay + 0.6f);
        EXPECT_EQ(rowOf(shop, offer.good), -1);
    }
    EXPECT_EQ(api.getCoinsBalance(), 2500);
    EXPECT_EQ(shop->getItems().size(), 7u);
}

TEST_F(StoreScenePacksTest, WithEveryOfferTakenOnlyThePacksAreListed)
{
    // A count of 1 marks an offer as taken. It is set before the shop opens, so the offers are
    // missing from the first list on and not removed by a rebuild.
    for (VirtualGoodItem offer : {eItemFreeCoinsFanPage, eItemFreeCoinsTrailer, eItemFreeCoinsNibbetNuts,
                                  eItemFreeCoinsNibbetNutsSeasons, eItemFreeCoinsZandoo})
        api.setItemCount(offer, 1);
    StoreScenePacks* shop = openShop();
    billingLoads({"1", "2", "3", "4", "5"});
    ASSERT_EQ(shop->getItems().size(), 5u);
    for (const StoreItem& item : shop->getItems())
        EXPECT_TRUE(isCoinPack(item.mItem)) << item.mItem;
}

// The shop with the desktop's billing sandbox behind it, as the desktop program runs it.
class StoreScenePacksSandboxTest : public StoreScenePacksTest {
protected:
    void SetUp() override
    {
        StoreScenePacksTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to look for
        // itself and stop.
        if (IsSkipped()) return;
        sandbox = std::make_unique<DesktopActivity>(directory.path());
        // From here on calls go to the sandbox and not to the recorder, so the tests below check
        // balances and dialogs instead of recorded calls.
        Activity::setCurrent(sandbox.get());
    }
    void TearDown() override
    {
        // The recorder becomes current again before the sandbox is destroyed, so that the current
        // activity does not point to an object that is gone. The base TearDown runs last, in the
        // reverse order of SetUp.
        Activity::setCurrent(&activity);
        sandbox.reset();
        StoreScenePacksTest::TearDown();
    }
    // Declared before the sandbox, which works in this folder, so that the folder outlives it.
    TempDirectory directory;
    std::unique_ptr<DesktopActivity> sandbox;
};

// No billingLoads() here: the sandbox reports its products and prices by itself within the first
// second.
TEST_F(StoreScenePacksSandboxTest, ShowsTheSandboxPricesAndEachPurchaseOutcome)
{
    StoreScenePacks* shop = openShop();
    wait(1.f);
    ASSERT_TRUE(shop->areItemsShown());
    for (int row = 0; row < 5; ++row) {
        const std::string sku = shop->getItems()[row].mSku;
        EXPECT_EQ(shop->getPriceText(row), api.getStoreItemData(sku).mPrice) << sku;
        EXPECT_FALSE(shop->getPriceText(row).empty()) << sku;
    }

    struct Case {
        Outcome outcome;
        const char* dialog;
        long balance;
        int itemsBought;
    };
    // The cases run in one shop, one after the other, so the balances build on each other. The
    // first purchase brings 1000 coins to 2000 and the items bought to 1; the other three must
    // leave both alone. A pending purchase keeps its waiting dialog.
    const Case cases[] = {
        {Outcome::eComplete, "Coin Pack Successfully Purchased!", 2000, 1},
        {Outcome::eCancel, "Coin Pack Cancelled!", 2000, 1},
        {Outcome::eFail, "Coin Pack Cancelled!", 2000, 1},
        {Outcome::ePending, "Purchasing Item...", 2000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BillingSandbox::outcomeName(c.outcome));
        sandbox->getBilling().setNextOutcome(c.outcome);
        choose(shop, eItemCoins1000);
        // The waiting dialog comes up first whatever the outcome will be; the outcome shows after
        // the wait.
        EXPECT_EQ(dialogText(), "Purchasing Item...");
        wait(2.f);
        EXPECT_EQ(dialogText(), c.dialog);
        EXPECT_EQ(api.getCoinsBalance(), c.balance);
        EXPECT_EQ(api.getItemsBought(), c.itemsBought);
        EXPECT_EQ(shop->getCoinsBalanceLabel()->getString(), std::to_string(c.balance));
        shop->keyBackClicked(); // closes the dialog
        wait(1.f);
        EXPECT_EQ(GameDialog::sGameDialog, nullptr);
        // The key press must have closed the dialog alone, because the next case needs the same
        // shop.
        EXPECT_EQ(runningLayer<StoreScenePacks>(), shop);
    }
}

// The purchase outlives the screen that started it: the coins must arrive through GameApi even
// though the shop has gone by then.
TEST_F(StoreScenePacksSandboxTest, APendingPackThatClearsAfterTheShopClosedIsCreditedOnce)
{
    StoreScenePacks* shop = openShop();
    wait(1.f);
    sandbox->getBilling().setNextOutcome(Outcome::ePending);
    choose(shop, eItemCoins5000);
    wait(1.f);
    ASSERT_EQ(dialogText(), "Purchasing Item...");
    MenuFixed* buttons = GameDialog::sGameDialog->getButtons();
    ASSERT_NE(buttons, nullptr) << "a pending purchase's wait can be closed without a keyboard";
    // Must stop the test here, as front() on an empty list is undefined.
    ASSERT_FALSE(buttons->getChildren().empty());
    tapNode(buttons->getChildren().front());
    wait(1.f);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    shop->keyBackClicked(); // leaves
    wait(1.f);
    ASSERT_EQ(runningLayer<StoreScenePacks>(), nullptr);
    // A copy, so the order's id is still good for the second completeOrder().
    const std::vector<BillingOrderBook::Order> orders = sandbox->getBilling().readOrders().orders();
    ASSERT_EQ(orders.size(), 1u);

    sandbox->getBilling().completeOrder(orders[0].id);
    // Completing the same order twice must not pay twice: 1000 plus 5000 is 6000, not 11000.
    sandbox->getBilling().completeOrder(orders[0].id);
    wait(2.f);
    EXPECT_EQ(api.getCoinsBalance(), 6000);
    EXPECT_EQ(api.getItemsBought(), 0) << "no shop listened";
    EXPECT_NE(runningLayer<StoreScene>(), nullptr);
}

} // namespace
