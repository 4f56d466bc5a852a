/*
 * Simulates a store with scheduler timers and a persistent order book. A purchase request fixes
 * its outcome at once and answers after a delay; a paid order is stored, handed to the game by
 * deliver() and credited by consume() on a later timer. Steps that change an order read the book
 * anew from mStorage and write it back, so the stored text, not a member, is the state they share.
 * An order is stored as owned before it is handed over, which lets resumeOrders() pick it up after
 * a stop.
 */
#include "desktop/activity/BillingSandbox.h"

#include "Classes/bridge/RunOnUI.h"
#include "Classes/progress/GameApi.h"
#include "desktop/activity/Activity.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

// One key per order, so that deliver() can ask whether that order's consumption is already
// waiting.
std::string consumeTimerKey(long id)
{
    return "billing-consume-" + std::to_string(id);
}

constexpr BillingSandbox::Outcome kOutcomes[] = {
    BillingSandbox::Outcome::eComplete, BillingSandbox::Outcome::eCancel, BillingSandbox::Outcome::eFail,
    BillingSandbox::Outcome::ePending};

} // namespace

BillingSandbox::BillingSandbox(Activity& storage) : mStorage(storage) {}

BillingSandbox::~BillingSandbox()
{
    // The purchase and consume timers capture this object's pointer, so they must not outlive it.
    scheduler()->unscheduleAllForTarget(this);
}

bool BillingSandbox::parseOutcome(const std::string& name, Outcome& outcome)
{
    // Compares with outcomeName()'s spellings, which keeps the names in one place; an unknown name
    // leaves outcome untouched.
    for (Outcome candidate : kOutcomes) {
        if (name == outcomeName(candidate)) {
            outcome = candidate;
            return true;
        }
    }
    return false;
}

const char* BillingSandbox::outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::eComplete:
        return "complete";
    case Outcome::eCancel:
        return "cancel";
    case Outcome::eFail:
        return "fail";
    case Outcome::ePending:
        return "pending";
    }
    return "complete";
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

// A fresh key for each request, so that overlapping loads and purchases keep separate timers.
std::string BillingSandbox::nextTimerKey()
{
    return "billing-" + std::to_string(mNextTimer++);
}

BillingSandbox::Outcome BillingSandbox::takeOutcome()
{
    // A one-time outcome wins over the standing one and is used up by this call.
    Outcome outcome = mNextOutcome.value_or(mOutcome);
    mNextOutcome.reset();
    return outcome;
}

BillingOrderBook BillingSandbox::readOrders()
{
    std::string text;
    // With nothing stored, the book is empty and its numbering starts at 1.
    if (!mStorage.getValueForKey(kOrderBookKey, text)) return BillingOrderBook();
    return BillingOrderBook::parse(text);
}

void BillingSandbox::writeOrders(const BillingOrderBook& book)
{
    mStorage.setValueForKey(kOrderBookKey, book.format());
}

void BillingSandbox::loadStore()
{
    engine::log("Billing sandbox: loading the store");
    // Copied now, so the answer reflects whether the store was reachable when asked, even if that
    // changes during the delay.
    bool available = mStoreAvailable;
    scheduler()->schedule(
        [available](float) {
            GameApi* api = GameApi::sharedGameApi();
            if (!available) {
                engine::logWarning("Billing sandbox: the store cannot be reached");
                api->onStoreError();
                return;
            }
            for (const Product& product : products()) {
                api->updateStoreItem(product.sku, product.title, product.description, product.price);
            }
            api->onStoreLoaded();
        },
        this, nextTimerKey(), 0.f, 0, kLoadDelay, false);
}

void BillingSandbox::purchaseItem(const std::string& sku)
{
    // Taken before the checks, so a purchase that fails on an unknown sku or an unreachable store
    // still uses up the outcome set for the next one.
    Outcome outcome = takeOutcome();
    if (!findProduct(sku)) {
        engine::logWarning("Billing sandbox: purchase of \"%s\" fails: no such product", sku.c_str());
        outcome = Outcome::eFail;
    } else if (!mStoreAvailable) {
        engine::logWarning("Billing sandbox: purchase of \"%s\" fails: the store cannot be reached",
                           sku.c_str());
        outcome = Outcome::eFail;
    } else {
        engine::log("Billing sandbox: purchase of \"%s\" (%s)", sku.c_str(), outcomeName(outcome));
    }
    scheduler()->schedule([this, sku, outcome](float) { answerPurchase(sku, outcome); }, this, nextTimerKey(),
                          0.f, 0, kPurchaseDelay, false);
}

void BillingSandbox::answerPurchase(const std::string& sku, Outcome outcome)
{
    switch (outcome) {
    case Outcome::eCancel:
        engine::log("Billing sandbox: the player cancelled the purchase of \"%s\"", sku.c_str());
        RunOnUI::scheduleItemPurchaseError(sku);
        return;
    case Outcome::eFail:
        engine::log("Billing sandbox: the purchase of \"%s\" failed (billing error)", sku.c_str());
        RunOnUI::scheduleItemPurchaseError(sku);
        return;
    case Outcome::ePending: {
        BillingOrderBook book = readOrders();
        long id = book.add(sku, BillingOrderBook::State::ePending).id;
        writeOrders(book);
        engine::log("Billing sandbox: order %ld for \"%s\" is pending", id, sku.c_str());
        return;
    }
    case Outcome::eComplete: {
        BillingOrderBook book = readOrders();
        long id = book.add(sku, BillingOrderBook::State::eOwned).id;
        // Stored as owned before deliver(), so that a stop from here on leaves an order that
        // resumeOrders() can hand over again.
        writeOrders(book);
        engine::log("Billing sandbox: order %ld for \"%s\" is paid", id, sku.c_str());
        deliver(id, sku);
        return;
    }
    }
}

void BillingSandbox::completeOrder(long id)
{
    BillingOrderBook book = readOrders();
    BillingOrderBook::Order* order = book.find(id);
    if (!order) {
        engine::log("Billing sandbox: order %ld is settled already", id);
        return;
    }
    if (order->state != BillingOrderBook::State::ePending) {
        engine::log("Billing sandbox: order %ld is paid already", id);
        // A repeated report may arrive while the consumption is still waiting, in which case
        // deliver() does nothing. An order in the consuming state is not handed over here.
        if (order->state == BillingOrderBook::State::eOwned) deliver(id, order->sku);
        return;
    }
    order->state = BillingOrderBook::State::eOwned;
    std::string sku = order->sku;
    writeOrders(book);
    engine::log("Billing sandbox: pending order %ld for \"%s\" is paid", id, sku.c_str());
    deliver(id, sku);
}

void BillingSandbox::deliver(long id, const std::string& sku)
{
    std::string key = consumeTimerKey(id);
    // A waiting consume timer means the order has been handed over already; without this check a
    // repeated report would tell the game of the purchase twice.
    if (scheduler()->isScheduled(key, this)) return;
    RunOnUI::scheduleItemPurchased(sku);
    // The delay counts from now and so includes the hand-off: 0.1 s + 0.3 s puts the credit 0.4 s
    // after this call, behind the purchase report.
    scheduler()->schedule([this, id](float) { consume(id); }, this, key, 0.f, 0,
                          RunOnUI::kHandOffDelay + kConsumeDelay, false);
}

// The balance before the credit is written first, so that a stop between the two writes can be
// told from one before the credit (resumeOrders).
void BillingSandbox::consume(long id)
{
    BillingOrderBook book = readOrders();
    BillingOrderBook::Order* order = book.find(id);
    // The book may have changed while the timer ran; only an order still stored as owned is
    // credited, and a settled one is skipped.
    if (!order || order->state != BillingOrderBook::State::eOwned) return;
    GameApi* api = GameApi::sharedGameApi();
    order->state = BillingOrderBook::State::eConsuming;
    order->balanceBefore = api->getCoinsBalance();
    std::string sku = order->sku;
    writeOrders(book);
    api->consumeStoreItem(sku);
    book.remove(id);
    writeOrders(book);
}

void BillingSandbox::settlePendingOrders(Outcome outcome)
{
    if (outcome == Outcome::ePending) return;
    BillingOrderBook book = readOrders();
    // Ids are gathered first because the steps below change the book that this loop walks.
    std::vector<long> paid;
    std::vector<long> dropped;
    for (const BillingOrderBook::Order& order : book.orders()) {
        if (order.state != BillingOrderBook::State::ePending) continue;
        (outcome == Outcome::eComplete ? paid : dropped).push_back(order.id);
    }
    for (long id : dropped) {
        engine::log("Billing sandbox: pending order %ld was %s", id,
                    outcome == Outcome::eCancel ? "cancelled" : "declined");
        book.remove(id);
    }
    // Must precede completeOrder(), which loads and stores its own copy of the book: writing this
    // older copy afterwards would turn paid orders back to pending.
    if (!dropped.empty()) writeOrders(book);
    for (long id : paid)
        completeOrder(id);
}

void BillingSandbox::resumeOrders()
{
    // Later calls do nothing, so orders created during this run are not taken for leftovers.
    if (mResumed) return;
    mResumed = true;
    BillingOrderBook book = readOrders();
    if (book.orders().empty()) return;
    GameApi* api = GameApi::sharedGameApi();
    std::vector<BillingOrderBook::Order> owned;
    bool changed = false;
    for (BillingOrderBook::Order order : book.orders()) {
        if (order.state == BillingOrderBook::State::eConsuming) {
            // The balance a finished credit would have led to: with 400 kept and a pack worth 250
            // coins, 650 now means the credit went through, while 400 means it did not and the
            // order becomes owned again.
            long credited = order.balanceBefore + virtualGoodItemCoins(api->skuToVirtualGood(order.sku));
            changed = true;
            if (api->getCoinsBalance() == credited) {
                engine::log("Billing sandbox: order %ld was credited before the stop", order.id);
                book.remove(order.id);
                continue;
            }
            book.find(order.id)->state = BillingOrderBook::State::eOwned;
            order.state = BillingOrderBook::State::eOwned;
        }
        if (order.state == BillingOrderBook::State::eOwned) owned.push_back(order);
    }
    // Has to come before the deliveries and settlePendingOrders(), which work from the stored
    // book; consume() skips an order not stored as owned.
    if (changed) writeOrders(book);
    for (const BillingOrderBook::Order& order : owned) {
        engine::log("Billing sandbox: order %ld for \"%s\" was paid and not yet consumed: handed over again",
                    order.id, order.sku.c_str());
        deliver(order.id, order.sku);
    }
    // Uses the standing outcome directly, so one set by setNextOutcome() stays reserved for the
    // next purchase.
    settlePendingOrders(mOutcome);
}
