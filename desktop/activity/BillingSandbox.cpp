#include "desktop/activity/BillingSandbox.h"

#include "Classes/bridge/RunOnUI.h"
#include "Classes/progress/GameApi.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

} // namespace

BillingSandbox::~BillingSandbox()
{
    scheduler()->unscheduleAllForTarget(this);
}

const std::vector<BillingSandbox::Product>& BillingSandbox::products()
{
    static const std::vector<Product> kProducts = {
        {"coins_100", "100 Coins", "A handful of coins", "$0.99"},
        {"coins_250", "250 Coins", "A pocketful of coins", "$1.99"},
        {"coins_500", "500 Coins", "A purse of coins", "$2.99"},
        {"coins_1000", "1000 Coins", "A bag of coins", "$4.99"},
        {"coins_2500", "2500 Coins", "A sack of coins", "$9.99"},
        {"coins_5000", "5000 Coins", "A bucket of coins", "$14.99"},
        {"coins_10000", "10000 Coins", "A barrow of coins", "$24.99"},
        {"coins_40000", "40000 Coins", "A cartload of coins", "$49.99"},
        {"coins_100000", "100000 Coins", "A barn full of coins", "$99.99"},
    };
    return kProducts;
}

const BillingSandbox::Product* BillingSandbox::findProduct(const std::string& sku)
{
    for (const Product& product : products()) {
        if (product.sku == sku) return &product;
    }
    return nullptr;
}

std::string BillingSandbox::nextTimerKey()
{
    return "billing-" + std::to_string(mNextTimer++);
}

void BillingSandbox::loadStore()
{
    engine::log("Billing sandbox: loading the store");
    bool available = mStoreAvailable;
    scheduler()->schedule(
        [available](float) {
            GameApi* api = GameApi::sharedGameApi();
            if (!available) {
                engine::log("Billing sandbox: the store cannot be reached");
                api->onStoreError();
                return;
            }
            for (const Product& product : products()) {
                api->updateStoreItem(product.sku, product.title, product.description, product.price);
            }
            api->onStoreLoaded();
        },
        this, nextTimerKey(), 0.f, 0, 0.f, false);
}

void BillingSandbox::purchaseItem(const std::string& sku)
{
    const Product* product = findProduct(sku);
    bool declined = mDeclinePurchases || !product;
    engine::log("Billing sandbox: purchase of \"%s\" %s", sku.c_str(),
                !product ? "fails: no such product" : (declined ? "declined" : "accepted"));
    std::string consumeKey = nextTimerKey();
    scheduler()->schedule(
        [this, sku, declined, consumeKey](float) {
            if (declined) {
                RunOnUI::scheduleItemPurchaseError(sku);
                return;
            }
            RunOnUI::scheduleItemPurchased(sku);
            scheduler()->schedule([sku](float) { GameApi::sharedGameApi()->consumeStoreItem(sku); }, this,
                                  consumeKey, 0.f, 0, kConsumeDelay, false);
        },
        this, nextTimerKey(), 0.f, 0, kPurchaseDelay, false);
}
