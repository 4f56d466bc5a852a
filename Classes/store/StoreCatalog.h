#pragma once

#include "Classes/store/StoreItem.h"

#include <vector>

// The goods of the two store screens, in list order, with the counts stored now.
namespace StoreCatalog {

// The coin store: eight single-use goods, then six upgrades.
std::vector<StoreItem> coinStoreItems();
// The coin-pack shop: five coin packs (largest first), then the five free-coins offers.
std::vector<StoreItem> coinPackItems();

bool isFreeCoinsOffer(VirtualGoodItem item);

} // namespace StoreCatalog
