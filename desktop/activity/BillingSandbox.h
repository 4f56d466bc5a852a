#pragma once

#include <string>
#include <vector>

// The desktop's stand-in for the platform's billing. It answers as a real store does, on the
// main thread and a little later than asked: loading the store reports every coin pack with
// its price (GameApi::updateStoreItem) and then that the store is ready; a purchase is
// reported bought through the same 0.1 s main-thread hand-off the Java side uses, and is then
// consumed, which credits its coins. Unknown products, and every purchase while purchases are
// declined, are reported as failed. No money is involved.
class BillingSandbox {
public:
    struct Product {
        std::string sku;
        std::string title;
        std::string description;
        std::string price;
    };

    // Time from the purchase request to the report that the pack was bought, and from that
    // report to its consumption (a real store's dialog and round trips).
    static constexpr float kPurchaseDelay = 0.2f;
    static constexpr float kConsumeDelay = 0.3f;

    BillingSandbox() = default;
    ~BillingSandbox();
    BillingSandbox(const BillingSandbox&) = delete;
    BillingSandbox& operator=(const BillingSandbox&) = delete;

    // Every coin pack the sandbox sells.
    static const std::vector<Product>& products();

    void loadStore();
    void purchaseItem(const std::string& sku);

    // A store that cannot be reached reports onStoreError to every load.
    void setStoreAvailable(bool available) { mStoreAvailable = available; }
    // The player cancels every purchase.
    void setDeclinePurchases(bool decline) { mDeclinePurchases = decline; }

private:
    static const Product* findProduct(const std::string& sku);
    std::string nextTimerKey();

    bool mStoreAvailable = true;
    bool mDeclinePurchases = false;
    unsigned int mNextTimer = 0;
};
