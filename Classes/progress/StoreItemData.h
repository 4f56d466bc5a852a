#pragma once

#include <string>

// What the platform's billing reports about one product, in the order it reports it.
struct StoreItemData {
    std::string mSku;   // the product id
    std::string mText1; // further product texts, kept but not shown
    std::string mText2;
    std::string mPrice; // the display price, shown on the coin-pack buy button
};
