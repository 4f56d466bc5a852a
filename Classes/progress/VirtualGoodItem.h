#pragma once

#include <string>

// Every good the player can own or buy: the free-coins offers, the coin packs sold through the
// platform's billing, the store's single-use goods and the upgrade levels. The numbers are
// part of the saved data ("item_%d") and never change. The underlying type is fixed so that
// any int (a stored number, a button's tag) is a value of the type; those outside the list
// are treated as no good.
enum VirtualGoodItem : int {
    eItemNone = 0,
    eItemFreeCoinsFanPage = 1,
    eItemFreeCoinsTrailer = 2,
    eItemFreeCoinsNibbetNuts = 3,
    eItemFreeCoinsNibbetNutsSeasons = 4,
    eItemFreeCoinsZandoo = 5,
    eItemCoins100 = 6,
    eItemCoins250 = 7,
    eItemCoins500 = 8,
    eItemCoins1000 = 9,
    eItemCoins2500 = 10,
    eItemCoins5000 = 11,
    eItemCoins10000 = 12,
    eItemCoins40000 = 13,
    eItemCoins100000 = 14,
    eItemBoost = 15,
    eItemBoostUpgrade = 16,
    eItemNipples = 17,
    eItemAntibiotics = 18,
    eItemBomb = 19,
    eItemBombUpgrade = 20,
    eItemShield = 21,
    eItemShieldUpgrade = 22,
    eItemMagnet = 23,
    eItemMagnetUpgrade = 24,
    eItemCoinsBonusUpgrade = 25,
    eItemBull = 26,
    eItemSaveMe = 27,
    eItemWingsUpgrade = 28,
};

// Number of goods (eItemNone included).
constexpr int kVirtualGoodItemCount = 29;

// The billing product id of a coin pack ("coins_100" ...); empty for every other good.
std::string virtualGoodItemSku(const VirtualGoodItem& item);
// The good whose product id is exactly `sku`; eItemNone for any other text.
VirtualGoodItem virtualGoodItemForSku(const std::string& sku);
// The coins a coin pack or a free-coins offer credits; 0 for every other good.
long virtualGoodItemCoins(const VirtualGoodItem& item);
// How many of the good a new player owns.
int virtualGoodItemDefaultCount(const VirtualGoodItem& item);
bool isCoinPack(const VirtualGoodItem& item);
