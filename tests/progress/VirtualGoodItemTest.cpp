/*
 * Checks the catalogue of virtual goods against a table of expected values, and the mapping
 * between goods and store SKUs in both directions. The free functions are asked by enumeration
 * value, the mappings through GameApi. The table's order is part of the test, because a row's
 * position must equal its good's number. No activity is set up here, as these lookups are expected
 * to work without stored values.
 */
#include "Classes/progress/VirtualGoodItem.h"
#include "Classes/progress/GameApi.h"

#include <gtest/gtest.h>

namespace {

// One expected row of the catalogue. An empty sku marks a good that is not a coin pack, even if it
// grants coins as the free coin goods do.
struct Good {
    VirtualGoodItem item;
    const char* sku;
    long coins;
    int defaultCount;
};

// Rows must follow the enumeration without gaps, so a good added there needs its row at the same
// position here.
const Good kGoods[] = {
    {eItemNone, "", 0, 0},
    {eItemFreeCoinsFanPage, "", 500, 0},
    {eItemFreeCoinsTrailer, "", 500, 0},
    {eItemFreeCoinsNibbetNuts, "", 500, 0},
    {eItemFreeCoinsNibbetNutsSeasons, "", 500, 0},
    {eItemFreeCoinsZandoo, "", 500, 0},
    {eItemCoins100, "coins_100", 100, 0},
    {eItemCoins250, "coins_250", 250, 0},
    {eItemCoins500, "coins_500", 500, 0},
    {eItemCoins1000, "coins_1000", 1000, 0},
    {eItemCoins2500, "coins_2500", 2500, 0},
    {eItemCoins5000, "coins_5000", 5000, 0},
    {eItemCoins10000, "coins_10000", 10000, 0},
    {eItemCoins40000, "coins_40000", 40000, 0},
    {eItemCoins100000, "coins_100000", 100000, 0},
    {eItemBoost, "", 0, 5},
    {eItemBoostUpgrade, "", 0, 0},
    {eItemNipples, "", 0, 3},
    {eItemAntibiotics, "", 0, 0},
    {eItemBomb, "", 0, 0},
    {eItemBombUpgrade, "", 0, 0},
    {eItemShield, "", 0, 0},
    {eItemShieldUpgrade, "", 0, 0},
    {eItemMagnet, "", 0, 0},
    {eItemMagnetUpgrade, "", 0, 0},
    {eItemCoinsBonusUpgrade, "", 0, 0},
    {eItemBull, "", 0, 0},
    {eItemSaveMe, "", 0, 2},
    {eItemWingsUpgrade, "", 0, 0},
};

TEST(VirtualGoodItemTest, EveryGoodHasItsNumberSkuCoinsAndStartingCount)
{
    // An assertion that stops the test, because the loop indexes the table by number and would
    // read past the end of a shorter one.
    ASSERT_EQ(sizeof kGoods / sizeof kGoods[0], static_cast<std::size_t>(kVirtualGoodItemCount));
    for (int number = 0; number < kVirtualGoodItemCount; ++number) {
        const Good& good = kGoods[number];
        // Catches a swapped row or a renumbered good before its other values are blamed.
        EXPECT_EQ(static_cast<int>(good.item), number);
        EXPECT_EQ(virtualGoodItemSku(good.item), good.sku) << number;
        EXPECT_EQ(virtualGoodItemCoins(good.item), good.coins) << number;
        EXPECT_EQ(virtualGoodItemDefaultCount(good.item), good.defaultCount) << number;
        // A good is a coin pack exactly when its SKU is not empty: eItemCoins500 is one, while
        // eItemFreeCoinsTrailer, also worth 500 coins, is not.
        EXPECT_EQ(isCoinPack(good.item), *good.sku != '\0') << number;
    }
}

TEST(VirtualGoodItemTest, SkusMapBothWays)
{
    GameApi* api = GameApi::sharedGameApi();
    for (const Good& good : kGoods) {
        EXPECT_EQ(api->virtualGoodToSku(good.item), good.sku);
        // Many goods share the empty SKU, so it cannot lead back to one of them; the reverse
        // mapping is checked for the others.
        if (*good.sku) {
            EXPECT_EQ(api->skuToVirtualGood(good.sku), good.item) << good.sku;
        }
    }
}

TEST(VirtualGoodItemTest, OnlyAnExactSkuNamesAGood)
{
    GameApi* api = GameApi::sharedGameApi();
    // These three SKUs are prefixes of one another, so a lookup by prefix would confuse them.
    EXPECT_EQ(api->skuToVirtualGood("coins_100"), eItemCoins100);
    EXPECT_EQ(api->skuToVirtualGood("coins_1000"), eItemCoins1000);
    EXPECT_EQ(api->skuToVirtualGood("coins_10000"), eItemCoins10000);
    // Near misses: cut short, one zero too many, a space at either end, other letter case, and a
    // good that has no SKU. The match must cover the whole text.
    for (const char* sku : {"", "coins_", "coins_10", "coins_1", "coins_100 ", " coins_100", "COINS_100",
                            "coins_1000000", "boost"}) {
        EXPECT_EQ(api->skuToVirtualGood(sku), eItemNone) << '"' << sku << '"';
    }
}

TEST(VirtualGoodItemTest, ANumberOutsideTheEnumerationIsNoGood)
{
    // The first two lie directly outside the valid range, one below the first good and one past
    // the last. They must give empty or zero answers, not a read outside a table.
    for (int number : {-1, kVirtualGoodItemCount, 1000}) {
        auto item = static_cast<VirtualGoodItem>(number);
        EXPECT_EQ(virtualGoodItemSku(item), "");
        EXPECT_EQ(virtualGoodItemCoins(item), 0);
        EXPECT_EQ(virtualGoodItemDefaultCount(item), 0);
        EXPECT_FALSE(isCoinPack(item));
    }
}

} // namespace
