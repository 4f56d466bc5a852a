#include "Classes/progress/VirtualGoodItem.h"

namespace {

struct GoodInfo {
    const char* sku; // empty: not sold through billing
    long coins;
    int defaultCount;
};

// Indexed by the enumerator's number.
const GoodInfo kGoods[kVirtualGoodItemCount] = {
    {"", 0, 0},                  // eItemNone
    {"", 500, 0},                // eItemFreeCoinsFanPage
    {"", 500, 0},                // eItemFreeCoinsTrailer
    {"", 500, 0},                // eItemFreeCoinsNibbetNuts
    {"", 500, 0},                // eItemFreeCoinsNibbetNutsSeasons
    {"", 500, 0},                // eItemFreeCoinsZandoo
    {"coins_100", 100, 0},       // eItemCoins100
    {"coins_250", 250, 0},       // eItemCoins250
    {"coins_500", 500, 0},       // eItemCoins500
    {"coins_1000", 1000, 0},     // eItemCoins1000
    {"coins_2500", 2500, 0},     // eItemCoins2500
    {"coins_5000", 5000, 0},     // eItemCoins5000
    {"coins_10000", 10000, 0},   // eItemCoins10000
    {"coins_40000", 40000, 0},   // eItemCoins40000
    {"coins_100000", 100000, 0}, // eItemCoins100000
    {"", 0, 5},                  // eItemBoost
    {"", 0, 0},                  // eItemBoostUpgrade
    {"", 0, 3},                  // eItemNipples
    {"", 0, 0},                  // eItemAntibiotics
    {"", 0, 0},                  // eItemBomb
    {"", 0, 0},                  // eItemBombUpgrade
    {"", 0, 0},                  // eItemShield
    {"", 0, 0},                  // eItemShieldUpgrade
    {"", 0, 0},                  // eItemMagnet
    {"", 0, 0},                  // eItemMagnetUpgrade
    {"", 0, 0},                  // eItemCoinsBonusUpgrade
    {"", 0, 0},                  // eItemBull
    {"", 0, 2},                  // eItemSaveMe
    {"", 0, 0},                  // eItemWingsUpgrade
};

// A value outside the enumeration (a number cast by a caller) is treated as no good.
const GoodInfo& infoFor(const VirtualGoodItem& item)
{
    int index = static_cast<int>(item);
    if (index < 0 || index >= kVirtualGoodItemCount) return kGoods[eItemNone];
    return kGoods[index];
}

} // namespace

std::string virtualGoodItemSku(const VirtualGoodItem& item)
{
    return infoFor(item).sku;
}

VirtualGoodItem virtualGoodItemForSku(const std::string& sku)
{
    if (sku.empty()) return eItemNone;
    for (int index = 0; index < kVirtualGoodItemCount; ++index) {
        if (sku == kGoods[index].sku) return static_cast<VirtualGoodItem>(index);
    }
    return eItemNone;
}

long virtualGoodItemCoins(const VirtualGoodItem& item)
{
    return infoFor(item).coins;
}

int virtualGoodItemDefaultCount(const VirtualGoodItem& item)
{
    return infoFor(item).defaultCount;
}

bool isCoinPack(const VirtualGoodItem& item)
{
    return item >= eItemCoins100 && item <= eItemCoins100000;
}
