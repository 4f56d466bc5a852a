#pragma once

#include "Classes/store/StoreItem.h"

// What buying a good with coins, or taking a free-coins offer, does to the stored balance and
// counts, with the analytics events of each.
namespace StoreCheckout {

enum class Result {
    eBought,     // the price was taken and one added
    eNeedsCoins, // the balance is below the price: nothing taken ("cannotBuyItem_<good>")
    eAtMaxLevel, // an upgrade at its top level: nothing happens
};

// Enough coins: the price (taken before the count changes) leaves the balance, the count goes
// up by one (an upgrade no further than its top level) and is stored; "buyItem_<good>".
Result buyWithCoins(StoreItem& item);

// A free-coins offer not yet taken: stored as taken (count 1) and its coins added;
// "buyFreeCoinPack_<good>". False, with nothing changed, for an offer taken before.
bool takeFreeCoinsOffer(StoreItem& item);

} // namespace StoreCheckout
