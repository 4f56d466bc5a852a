#include "Classes/bridge/RunOnUI.h"

#include "Classes/progress/GameApi.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

RunOnUI* RunOnUI::create(const std::string& sku)
{
    return engine::createAutoreleased<RunOnUI>(sku);
}

bool RunOnUI::init(const std::string& sku)
{
    mSku = sku;
    return true;
}

RunOnUI::~RunOnUI() = default;

void RunOnUI::scheduleItemPurchased(const std::string& sku)
{
    if (RunOnUI* handOff = create(sku)) {
        engine::Director::getInstance()->getScheduler()->schedule(
            engine::selector(&RunOnUI::onItemSkuPurchased), handOff, kHandOffDelay, engine::kRepeatForever,
            0.f, false);
    }
}

void RunOnUI::scheduleItemPurchaseError(const std::string& sku)
{
    if (RunOnUI* handOff = create(sku)) {
        engine::Director::getInstance()->getScheduler()->schedule(
            engine::selector(&RunOnUI::onItemSkuPurchaseError), handOff, kHandOffDelay,
            engine::kRepeatForever, 0.f, false);
    }
}

// Each runs once: the scheduler drops (and releases) this object when it is unscheduled.
// GameApi is told after the unscheduling, with a copy of the product id, so nothing here is
// touched once this object may be gone.
void RunOnUI::onItemSkuPurchased(float)
{
    std::string sku = mSku;
    engine::Director::getInstance()->getScheduler()->unschedule(
        engine::selector(&RunOnUI::onItemSkuPurchased), this);
    GameApi::sharedGameApi()->onItemSkuPurchased(sku);
}

void RunOnUI::onItemSkuPurchaseError(float)
{
    std::string sku = mSku;
    engine::Director::getInstance()->getScheduler()->unschedule(
        engine::selector(&RunOnUI::onItemSkuPurchaseError), this);
    GameApi::sharedGameApi()->onItemSkuPurchaseError(sku);
}
