#pragma once

#include "desktop/activity/BillingOrderBook.h"

#include <optional>
#include <string>
#include <vector>

class Activity;

// The desktop's stand-in for the platform's billing. It answers as a real store does, on the
// main thread and a little later than asked. Loading the store reports every coin pack with its
// price (GameApi::updateStoreItem) and then that the store is ready. A purchase ends in one of
// four ways, chosen beforehand (setOutcome, setNextOutcome; the program's --billing):
//   complete  the order is paid: reported bought through the 0.1 s main-thread hand-off the Java
//             side uses, then consumed, which credits its coins;
//   cancel    the player closes the payment sheet: reported as a purchase error;
//   fail      the store or the network fails: reported as a purchase error;
//   pending   the payment has not cleared: nothing is reported until the order settles.
// Paid and pending orders are kept in an order book beside the game's values until they are
// consumed, so an order paid but not consumed when the program stopped (or was killed) is
// handed over again at the next start and credited exactly once. No money is involved.
class BillingSandbox {
public:
    enum class Outcome { eComplete, eCancel, eFail, ePending };

    struct Product {
        std::string sku;
        std::string title;
        std::string description;
        std::string price;
    };

    // Time from the load request to the store's answer, from the purchase request to the
    // store's answer, and from the hand-off of a paid order to its consumption (a real store's
    // connection, payment sheet and round trips).
    static constexpr float kLoadDelay = 0.4f;
    static constexpr float kPurchaseDelay = 0.2f;
    static constexpr float kConsumeDelay = 0.3f;
    // The stored key of the order book, in the activity's key-value store.
    static constexpr const char* kOrderBookKey = "billingSandboxOrders";

    // The order book is kept in `storage`'s key-value store.
    explicit BillingSandbox(Activity& storage);
    ~BillingSandbox();
    BillingSandbox(const BillingSandbox&) = delete;
    BillingSandbox& operator=(const BillingSandbox&) = delete;

    // "complete", "cancel", "fail", "pending".
    static bool parseOutcome(const std::string& name, Outcome& outcome);
    static const char* outcomeName(Outcome outcome);

    // Every coin pack the sandbox sells.
    static const std::vector<Product>& products();

    void loadStore();
    void purchaseItem(const std::string& sku);

    // Takes up what an earlier run left in the order book, once, when the activity first reaches
    // its store: a credit cut short is finished or found done (by the balance it started from),
    // paid orders are handed over and consumed, pending ones settle by the current outcome.
    void resumeOrders();
    // The store reports order `id` paid. However often it is reported, the order is handed over
    // and credited once.
    void completeOrder(long id);
    // Every pending order settles as a purchase with `outcome` would (pending: stays pending).
    void settlePendingOrders(Outcome outcome);
    // What the order book holds now.
    BillingOrderBook readOrders();

    // A store that cannot be reached reports onStoreError to every load and fails purchases.
    void setStoreAvailable(bool available) { mStoreAvailable = available; }
    // The outcome of every purchase from now on (complete unless set).
    void setOutcome(Outcome outcome) { mOutcome = outcome; }
    Outcome getOutcome() const { return mOutcome; }
    // The outcome of the next purchase only; later ones go back to getOutcome().
    void setNextOutcome(Outcome outcome) { mNextOutcome = outcome; }

private:
    static const Product* findProduct(const std::string& sku);
    Outcome takeOutcome();
    std::string nextTimerKey();
    void writeOrders(const BillingOrderBook& book);
    void answerPurchase(const std::string& sku, Outcome outcome);
    // Hands a paid order over to the game and consumes it kConsumeDelay later.
    void deliver(long id, const std::string& sku);
    void consume(long id);

    Activity& mStorage;
    bool mStoreAvailable = true;
    bool mResumed = false;
    Outcome mOutcome = Outcome::eComplete;
    std::optional<Outcome> mNextOutcome;
    unsigned int mNextTimer = 0;
};
