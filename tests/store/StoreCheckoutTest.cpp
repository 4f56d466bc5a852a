/*
 * Checks the rules of buying in the store without a screen: what a purchase takes, what it adds
 * and what it reports. The tests set a balance or a stored count through the shared GameApi, fetch
 * an item from the catalog, which reads the stored count into it, and hand it to StoreCheckout.
 * They then compare three places that must agree: the item passed in, the stored values and the
 * calls the recording activity noted. The last test checks the catalog's lists themselves, row by
 * row.
 */
#include "Classes/store/StoreCheckout.h"
#include "Classes/progress/GameApi.h"
#include "Classes/store/StoreCatalog.h"
#include "tests/progress/RecordingActivity.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Result = StoreCheckout::Result;
using Strings = std::vector<std::string>;

class StoreCheckoutTest : public ::testing::Test {
protected:
    // Returns a copy, so a purchase changes the test's own item. ADD_FAILURE does not leave the
    // function, so an unknown good still needs something to return, here the first row.
    StoreItem coinStoreItem(VirtualGoodItem good)
    {
        for (const StoreItem& item : StoreCatalog::coinStoreItems())
            if (item.mItem == good) return item;
        ADD_FAILURE() << "no good " << good;
        return StoreCatalog::coinStoreItems()[0];
    }
    // Keeps the plain events and strips the nine characters of "logEvent ". The space matters:
    // "logEventStart inStore" has an S in that place and is left out.
    Strings events() const
    {
        Strings found;
        for (const std::string& call : activity.platformCalls())
            if (call.rfind("logEvent ", 0) == 0) found.push_back(call.substr(9));
        return found;
    }

    RecordingActivity activity;
    GameApi& api = *GameApi::sharedGameApi();
};

// A boost costs 200, so 1000 coins become 800 and the count goes from 5 to 6, in the item as well
// as in the stored value.
TEST_F(StoreCheckoutTest, EnoughCoinsTakeThePriceAndAddOne)
{
    StoreItem boost = coinStoreItem(eItemBoost); // a fresh install: 1000 coins, 5 boosts
    EXPECT_EQ(boost.mCount, 5);
    EXPECT_EQ(StoreCheckout::buyWithCoins(boost), Result::eBought);
    EXPECT_EQ(api.getCoinsBalance(), 800);
    EXPECT_EQ(boost.mCount, 6);
    EXPECT_EQ(api.getItemCount(eItemBoost), 6);
    EXPECT_EQ(events(), Strings{"buyItem_15"});

    // At a balance equal to the price the purchase must still go through and leave 0.
    api.setCoinsBalance(150); // exactly the price
    StoreItem shield = coinStoreItem(eItemShield);
    EXPECT_EQ(StoreCheckout::buyWithCoins(shield), Result::eBought);
    EXPECT_EQ(api.getCoinsBalance(), 0);
    EXPECT_EQ(api.getItemCount(eItemShield), 1);
}

// This good costs 1000 coins against a balance of 150.
TEST_F(StoreCheckoutTest, TooFewCoinsTakeNothingAndAskForTheShop)
{
    api.setCoinsBalance(150);
    StoreItem saveMe = coinStoreItem(eItemSaveMe);
    // Cleared after the balance is set, so that the set-up's own writes are not taken for writes
    // of the refused purchase.
    activity.calls.clear();
    EXPECT_EQ(StoreCheckout::buyWithCoins(saveMe), Result::eNeedsCoins);
    EXPECT_EQ(api.getCoinsBalance(), 150);
    EXPECT_EQ(saveMe.mCount, 2);
    EXPECT_EQ(api.getItemCount(eItemSaveMe), 2);
    EXPECT_EQ(events(), Strings{"cannotBuyItem_27"});
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    for (const std::string& call : activity.calls)
        EXPECT_NE(call.rfind("setValueForKey", 0), 0u) << "nothing is stored: " << call;
}

TEST_F(StoreCheckoutTest, UpgradesClimbTheirPriceListToTheTopLevelAndNoFurther)
{
    api.setCoinsBalance(1000000);
    StoreItem magnet = coinStoreItem(eItemMagnetUpgrade);
    // One price for each level from 0 to 9; the loop indexes it by level, so it must have as many
    // entries as kMaxUpgradeLevel. Together they come to 22850, which leaves 977150 of the
    // million.
    const int prices[] = {100, 250, 500, 1000, 1500, 2500, 3500, 4000, 4500, 5000};
    long spent = 0;
    for (int level = 0; level < StoreItem::kMaxUpgradeLevel; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(magnet.mCount, level);
        EXPECT_EQ(magnet.getPrice(), prices[level]);
        EXPECT_FALSE(magnet.isAtMaxLevel());
        // The purchase raises the count in the item itself, so the same object shows the next
        // level's price in the next round.
        EXPECT_EQ(StoreCheckout::buyWithCoins(magnet), Result::eBought);
        spent += prices[level];
    }
    EXPECT_EQ(magnet.mCount, 10);
    EXPECT_TRUE(magnet.isAtMaxLevel());
    // A price of 0 here means that there is nothing left to buy, not that it is free. The purchase
    // below must therefore be refused for its level, since the balance would cover it.
    EXPECT_EQ(magnet.getPrice(), 0);
    EXPECT_EQ(api.getCoinsBalance(), 1000000 - spent);

    activity.calls.clear();
    EXPECT_EQ(StoreCheckout::buyWithCoins(magnet), Result::eAtMaxLevel);
    EXPECT_EQ(magnet.mCount, 10);
    EXPECT_EQ(api.getItemCount(eItemMagnetUpgrade), 10);
    EXPECT_EQ(api.getCoinsBalance(), 1000000 - spent);
    EXPECT_TRUE(events().empty());
}

TEST_F(StoreCheckoutTest, StoredCountsOutsideTheirRangeCostTheBasePriceAndNeverOverflow)
{
    api.setCoinsBalance(1000);
    // Level 25 is past the top level of 10. It is treated as the top, and the stored value is left
    // as it is instead of being cut to 10.
    api.setItemCount(eItemBombUpgrade, 25);
    StoreItem bomb = coinStoreItem(eItemBombUpgrade);
    EXPECT_EQ(bomb.getPrice(), 0);
    EXPECT_EQ(StoreCheckout::buyWithCoins(bomb), Result::eAtMaxLevel);
    EXPECT_EQ(api.getItemCount(eItemBombUpgrade), 25);

    // One more than INT_MAX would overflow, so the purchase succeeds while the count stays where
    // it is.
    api.setItemCount(eItemBull, INT_MAX);
    api.setCoinsBalance(5000);
    StoreItem bull = coinStoreItem(eItemBull);
    EXPECT_EQ(StoreCheckout::buyWithCoins(bull), Result::eBought);
    EXPECT_EQ(api.getItemCount(eItemBull), INT_MAX);
}

TEST_F(StoreCheckoutTest, AFreeCoinsOfferGivesItsCoinsOnce)
{
    for (StoreItem offer : StoreCatalog::coinPackItems()) {
        if (!StoreCatalog::isFreeCoinsOffer(offer.mItem)) continue;
        SCOPED_TRACE(offer.mItem);
        // Each offer starts from the same balance and an empty record, so the numbers below hold
        // for each alone: 1000 plus 500 once, although the offer is taken twice.
        api.setCoinsBalance(1000);
        activity.calls.clear();
        EXPECT_TRUE(StoreCheckout::takeFreeCoinsOffer(offer));
        EXPECT_FALSE(StoreCheckout::takeFreeCoinsOffer(offer));
        EXPECT_EQ(api.getCoinsBalance(), 1500);
        // The count of 1 is what marks an offer as taken.
        EXPECT_EQ(api.getItemCount(offer.mItem), 1);
        EXPECT_EQ(events(), Strings{"buyFreeCoinPack_" + std::to_string(offer.mItem)});
    }
}

TEST(StoreCatalogTest, ListsTheGoodsOfEachScreenInOrder)
{
    // This test has no fixture, so it sets up its own recorder before it asks the catalog.
    RecordingActivity activity;
    std::vector<StoreItem> store = StoreCatalog::coinStoreItems();
    const VirtualGoodItem storeGoods[] = {eItemBoost,
                                          eItemNipples,
                                          eItemBomb,
                                          eItemAntibiotics,
                                          eItemShield,
                                          eItemMagnet,
                                          eItemSaveMe,
                                          eItemBull,
                                          eItemBoostUpgrade,
                                          eItemBombUpgrade,
                                          eItemShieldUpgrade,
                                          eItemMagnetUpgrade,
                                          eItemCoinsBonusUpgrade,
                                          eItemWingsUpgrade};
    // Parallel to storeGoods, row for row. The upgrades show 100 because a fresh install has them
    // at level 0.
    const int storePrices[] = {200, 300, 300, 250, 150, 150, 1000, 5000, 100, 100, 100, 100, 100, 100};
    // Must stop the test on a mismatch, as the loop indexes the arrays above by the row of the
    // list.
    ASSERT_EQ(store.size(), 14u);
    for (std::size_t row = 0; row < store.size(); ++row) {
        EXPECT_EQ(store[row].mItem, storeGoods[row]) << row;
        EXPECT_EQ(store[row].getPrice(), storePrices[row]) << row;
        EXPECT_EQ(store[row].mIsUpgrade, row >= 8) << row;
        EXPECT_FALSE(store[row].mStill) << row;
        EXPECT_TRUE(store[row].mSku.empty()) << row;
    }

    std::vector<StoreItem> packs = StoreCatalog::coinPackItems();
    const VirtualGoodItem packGoods[] = {
        eItemCoins100000,      eItemCoins40000,          eItemCoins5000,
        eItemCoins2500,        eItemCoins1000,           eItemFreeCoinsFanPage,
        eItemFreeCoinsTrailer, eItemFreeCoinsNibbetNuts, eItemFreeCoinsNibbetNutsSeasons,
        eItemFreeCoinsZandoo};
    ASSERT_EQ(packs.size(), 10u);
    for (std::size_t row = 0; row < packs.size(); ++row) {
        EXPECT_EQ(packs[row].mItem, packGoods[row]) << row;
        EXPECT_TRUE(packs[row].mStill) << row;
        EXPECT_FALSE(packs[row].mIsUpgrade) << row;
        bool offer = StoreCatalog::isFreeCoinsOffer(packs[row].mItem);
        // Rows 0 to 4 are the packs sold for money, rows 5 to 9 the free offers.
        EXPECT_EQ(offer, row >= 5) << row;
        EXPECT_EQ(packs[row].mSku, virtualGoodItemSku(packs[row].mItem)) << row;
        // For these goods mBasePrice equals the coins that belong to the good, while in the coin
        // store it is a price in coins.
        EXPECT_EQ(packs[row].mBasePrice, virtualGoodItemCoins(packs[row].mItem)) << row;
    }
}

} // namespace
