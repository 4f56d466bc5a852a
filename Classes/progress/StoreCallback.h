#pragma once

#include "Classes/progress/VirtualGoodItem.h"

// Listens to the platform's billing while a shop screen is on screen (GameApi::setStoreCallback).
class StoreCallback {
public:
    virtual void onStoreLoaded() = 0;
    virtual void onStoreError() = 0;
    virtual void onItemPurchased(VirtualGoodItem item) = 0;
    virtual void onItemPurchaseError(VirtualGoodItem item) = 0;

protected:
    ~StoreCallback() = default;
};
