/*
 * Fills in one store good and works out its price, which for an upgrade depends on the level held
 * in mCount.
 */
#include "Classes/store/StoreItem.h"

#include "Classes/progress/GameApi.h"

namespace {
// The price of upgrade level 0 to 9.
constexpr int kUpgradePrices[StoreItem::kMaxUpgradeLevel] = {100,  250,  500,  1000, 1500,
                                                             2500, 3500, 4000, 4500, 5000};
} // namespace

// mCount comes from storage here, once; later purchases have to update it themselves.
StoreItem::StoreItem(VirtualGoodItem item, const std::string& frameName, const std::string& title,
                     const std::string& description, bool isUpgrade, bool still, long basePrice,
                     const std::string& sku)
    : mItem(item), mFrameName(frameName), mTitle(title), mDescription(description), mSku(sku),
      mIsUpgrade(isUpgrade), mStill(still), mCount(GameApi::sharedGameApi()->getItemCount(item)),
      mBasePrice(basePrice)
{}

int StoreItem::getPrice() const
{
    // Level 0 costs 100 and level 9 costs 5000. Level 10 lies past the table and falls through to
    // the base price.
    if (mIsUpgrade && mCount >= 0 && mCount < kMaxUpgradeLevel) return kUpgradePrices[mCount];
    return static_cast<int>(mBasePrice);
}
