/*
 * Carries out purchases against the balance and counts kept by GameApi. The caller passes its own
 * StoreItem by reference, and both functions update the item's count along with the stored one, so
 * a row can be redrawn from it directly.
 */
#include "Classes/store/StoreCheckout.h"

#include "Classes/progress/GameApi.h"

#include <limits>
#include <string>

namespace StoreCheckout {

namespace {
std::string eventFor(const char* name, VirtualGoodItem item)
{
    return std::string(name) + std::to_string(static_cast<int>(item));
}
} // namespace

Result buyWithCoins(StoreItem& item)
{
    GameApi* api = GameApi::sharedGameApi();
    long balance = api->getCoinsBalance();
    // Read before the count goes up, since an upgrade's price follows its level: at level 3 it
    // costs 1000, so a balance of 1200 becomes 200 and the level 4.
    int price = item.getPrice();
    if (balance < price) {
        api->logEvent(eventFor("cannotBuyItem_", item.mItem));
        return Result::eNeedsCoins;
    }
    if (item.mIsUpgrade && item.mCount >= StoreItem::kMaxUpgradeLevel) return Result::eAtMaxLevel;
    api->setCoinsBalance(balance - price);
    int limit = item.mIsUpgrade ? StoreItem::kMaxUpgradeLevel : std::numeric_limits<int>::max();
    item.mCount = item.mCount < limit ? item.mCount + 1 : limit;
    api->setItemCount(item.mItem, item.mCount);
    api->logEvent(eventFor("buyItem_", item.mItem));
    return Result::eBought;
}

bool takeFreeCoinsOffer(StoreItem& item)
{
    GameApi* api = GameApi::sharedGameApi();
    // Asks storage rather than item.mCount, which may have been read earlier.
    if (api->getItemCount(item.mItem) != 0) return false;
    api->logEvent(eventFor("buyFreeCoinPack_", item.mItem));
    item.mCount = 1;
    api->setItemCount(item.mItem, 1);
    api->setCoinsBalance(api->getCoinsBalance() + item.mBasePrice);
    return true;
}

} // namespace StoreCheckout
