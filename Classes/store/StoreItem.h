#pragma once

#include "Classes/progress/VirtualGoodItem.h"

#include <string>

// One good listed in the coin store or the coin-pack shop: what the row shows, what it costs
// and how many the player owns (the level, for an upgrade). The count is read from storage
// when the item is made and kept in step with every purchase.
class StoreItem {
public:
    // Upgrades go from level 0 to this level; at it they cannot be bought any more.
    static constexpr int kMaxUpgradeLevel = 10;

    StoreItem(VirtualGoodItem item, const std::string& frameName, const std::string& title,
              const std::string& description, bool isUpgrade, bool still, long basePrice,
              const std::string& sku);

    // The price of a single-use good (or the coins of a pack or offer); for an upgrade, the
    // price of its next level (the base price, 0, once at the top level).
    int getPrice() const;
    bool isAtMaxLevel() const { return mIsUpgrade && mCount >= kMaxUpgradeLevel; }

    VirtualGoodItem mItem;
    std::string mFrameName;
    std::string mTitle;
    std::string mDescription;
    std::string mSku;
    bool mIsUpgrade;
    bool mStill; // false: the icon wobbles
    int mCount;
    long mBasePrice;
};
