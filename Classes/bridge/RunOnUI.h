#pragma once

#include "engine/base/Ref.h"

#include <string>

// Carries a billing result over to the main thread: scheduled on the engine's scheduler, it
// tells GameApi about the product 0.1 s later, once, and is then released by the scheduler.
class RunOnUI : public engine::Ref {
public:
    // Seconds between the activity's report and GameApi hearing of it.
    static constexpr float kHandOffDelay = 0.1f;

    static RunOnUI* create(const std::string& sku);
    bool init(const std::string& sku);

    // Schedule GameApi::onItemSkuPurchased / onItemSkuPurchaseError for `sku`.
    static void scheduleItemPurchased(const std::string& sku);
    static void scheduleItemPurchaseError(const std::string& sku);

    void onItemSkuPurchased(float dt);
    void onItemSkuPurchaseError(float dt);

    const std::string& getSku() const { return mSku; }

    RunOnUI() = default;
    ~RunOnUI() override;

private:
    std::string mSku;
};
