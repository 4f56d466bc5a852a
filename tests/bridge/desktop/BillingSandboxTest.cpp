/*
 * Drives the billing sandbox through GameApi and checks that a paid pack is credited exactly once,
 * whatever the outcome, the repeated reports or the restarts in between. A purchase passes through
 * three delays: the sandbox's answer, the RunOnUI hand-off and the consumption, which adds the
 * coins and tells the shop. Meanwhile the order sits in an order book kept in the same store as
 * the balance, and that is what lets a new activity on the same directory pick it up. The last two
 * tests parse and format the book's text directly, without an activity.
 */
#include "desktop/activity/BillingSandbox.h"
#include "Classes/bridge/RunOnUI.h"
#include "Classes/progress/GameApi.h"
#include "desktop/activity/DesktopActivity.h"
#include "tests/bridge/TempDirectory.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Outcome = BillingSandbox::Outcome;
using Strings = std::vector<std::string>;

class RecordingShop : public StoreCallback {
public:
    Strings events;
    void onStoreLoaded() override { events.push_back("loaded"); }
    void onStoreError() override { events.push_back("error"); }
    void onItemPurchased(VirtualGoodItem item) override
    {
        events.push_back("purchased " + std::to_string(item));
    }
    void onItemPurchaseError(VirtualGoodItem item) override
    {
        events.push_back("purchaseError " + std::to_string(item));
    }
};

// Time from a purchase request to its coins, when it completes.
constexpr float kWholePurchase =
    BillingSandbox::kPurchaseDelay + RunOnUI::kHandOffDelay + BillingSandbox::kConsumeDelay + 0.1f;

// Each test begins with an empty directory and so with the starting balance of 1000 coins. The
// activity can be replaced during a test through start(), while the directory, the shop and the
// shared GameApi stay the same.
class BillingSandboxTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        start();
        api.setStoreCallback(&shop);
    }
    void TearDown() override
    {
        api.setStoreCallback(nullptr);
        // The current activity is a plain pointer, so it is cleared before the object behind it is
        // destroyed.
        Activity::setCurrent(nullptr);
        activity.reset();
        HeadlessTest::TearDown();
    }

    // A new start of the program on the same files: whatever the last one had scheduled is
    // gone, as after a kill. `outcome` is the new run's standing outcome (its --billing).
    void start(Outcome outcome = Outcome::eComplete)
    {
        Activity::setCurrent(nullptr);
        activity = std::make_unique<DesktopActivity>(directory.path());
        // Set before the first read below, because orders left over from the last run are settled
        // by the outcome in force at this start.
        billing().setOutcome(outcome);
        Activity::setCurrent(activity.get());
        api.getCoinsBalance(); // the game's first read reaches the store
    }

    BillingSandbox& billing() { return activity->getBilling(); }
    // Reads the book afresh and returns a copy, so a list taken earlier does not follow later
    // changes. Call it again after advancing time.
    std::vector<BillingOrderBook::Order> orders() { return billing().readOrders().orders(); }

    TempDirectory directory;
    std::unique_ptr<DesktopActivity> activity;
    GameApi& api = *GameApi::sharedGameApi();
    RecordingShop shop;
};

TEST_F(BillingSandboxTest, EachOutcomeAnswersAsARealStoreWould)
{
    struct Case {
        Outcome outcome;
        Strings reports;
        long balance;
        std::size_t ordersLeft;
    };
    // Item 10 is the pack of 2500 coins, so completing gives 1000 + 2500 = 3500. A pending
    // purchase reports nothing at all and is the one case whose order stays in the book.
    const Case cases[] = {
        {Outcome::eComplete, {"purchased 10"}, 3500, 0},
        {Outcome::eCancel, {"purchaseError 10"}, 1000, 0},
        {Outcome::eFail, {"purchaseError 10"}, 1000, 0},
        {Outcome::ePending, {}, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BillingSandbox::outcomeName(c.outcome));
        // One activity serves all the cases, so balance, book and events are put back before each
        // of them.
        api.setCoinsBalance(1000);
        api.setValueForKey(BillingSandbox::kOrderBookKey, "");
        shop.events.clear();
        billing().setOutcome(c.outcome);
        api.purchaseCoinsVirtualGood(eItemCoins2500);
        // The extra two seconds give a second report or credit time to show up, if there were one.
        advance(kWholePurchase + 2.f);
        EXPECT_EQ(shop.events, c.reports);
        EXPECT_EQ(api.getCoinsBalance(), c.balance);
        EXPECT_EQ(orders().size(), c.ordersLeft);
    }
}

TEST_F(BillingSandboxTest, EveryPackCreditsItsExactAmountOnce)
{
    for (const BillingSandbox::Product& product : BillingSandbox::products()) {
        SCOPED_TRACE(product.sku);
        const VirtualGoodItem pack = api.skuToVirtualGood(product.sku);
        // A product that maps to no coin pack stops the test here, before its coin amount is used.
        ASSERT_TRUE(isCoinPack(pack));
        // The balance keeps growing from pack to pack, so the credit is measured as a difference.
        const long before = api.getCoinsBalance();
        shop.events.clear();
        api.purchaseCoinsVirtualGood(pack);
        advance(kWholePurchase + 3.f);
        EXPECT_EQ(api.getCoinsBalance() - before, virtualGoodItemCoins(pack));
        EXPECT_EQ(shop.events, Strings{"purchased " + std::to_string(pack)});
    }
    EXPECT_TRUE(orders().empty());
}

TEST_F(BillingSandboxTest, TheNextOutcomeAppliesToOnePurchaseOnly)
{
    billing().setOutcome(Outcome::eCancel);
    // This takes precedence over the standing outcome for one purchase. The first pack of 1000
    // completes and brings the balance to 2000; the second falls back to eCancel and adds nothing.
    billing().setNextOutcome(Outcome::eComplete);
    api.purchaseCoinsVirtualGood(eItemCoins1000);
    advance(kWholePurchase);
    api.purchaseCoinsVirtualGood(eItemCoins1000);
    advance(kWholePurchase);
    EXPECT_EQ(shop.events, (Strings{"purchased 9", "purchaseError 9"}));
    EXPECT_EQ(api.getCoinsBalance(), 2000);
}

TEST_F(BillingSandboxTest, UnknownProductsAndAnUnreachableStoreFail)
{
    // A product id outside the catalogue still gets an answer, reported as item 0. With the store
    // unreachable a real pack fails too, under its own number 6. Neither leaves an order behind.
    api.requestPurchaseSku("gold_bar");
    advance(kWholePurchase);
    billing().setStoreAvailable(false);
    api.purchaseCoinsVirtualGood(eItemCoins100);
    advance(kWholePurchase);
    EXPECT_EQ(shop.events, (Strings{"purchaseError 0", "purchaseError 6"}));
    EXPECT_EQ(api.getCoinsBalance(), 1000);
    EXPECT_TRUE(orders().empty());
}

TEST_F(BillingSandboxTest, APendingOrderReportedPaidAgainAndAgainIsCreditedOnce)
{
    billing().setNextOutcome(Outcome::ePending);
    api.purchaseCoinsVirtualGood(eItemCoins5000);
    advance(kWholePurchase);
    // An assertion rather than an expectation, since the next lines index the first order.
    ASSERT_EQ(orders().size(), 1u);
    long id = orders()[0].id;
    EXPECT_EQ(orders()[0].state, BillingOrderBook::State::ePending);

    // The order is reported paid four times, at different stages: twice in a row while it is still
    // fresh, once a tenth of a second later with the credit under way, and once after a whole
    // purchase time has passed. The balance may rise by 5000 just once, from 1000 to 6000.
    billing().completeOrder(id);
    billing().completeOrder(id);
    advance(0.1f);
    billing().completeOrder(id);
    advance(kWholePurchase);
    billing().completeOrder(id);
    advance(kWholePurchase);
    EXPECT_EQ(api.getCoinsBalance(), 6000);
    EXPECT_EQ(shop.events, Strings{"purchased 11"});
    EXPECT_TRUE(orders().empty());
}

TEST_F(BillingSandboxTest, AnOrderPaidButNotConsumedBeforeAKillIsCreditedOnceAfterTheRestart)
{
    api.purchaseCoinsVirtualGood(eItemCoins40000);
    // Stops halfway through the hand-off delay of 0.1 s: the order is already in the book as paid,
    // but nothing has asked for its consumption yet.
    advance(BillingSandbox::kPurchaseDelay + 0.05f);
    ASSERT_EQ(orders().size(), 1u) << "paid";
    EXPECT_EQ(api.getCoinsBalance(), 1000) << "not yet consumed";

    engine::testing::LogCapture log;
    start(); // killed and started again
    // The restart does not credit at once. The order is handed over again and goes through the
    // normal delays before its 40000 coins arrive.
    EXPECT_EQ(api.getCoinsBalance(), 1000);
    advance(kWholePurchase);
    EXPECT_EQ(api.getCoinsBalance(), 41000);
    EXPECT_TRUE(log.contains("handed over again"));
    EXPECT_TRUE(log.contains("Analytics: buyCoinPackCompleted_coins_40000"));
    EXPECT_TRUE(orders().empty());

    // A further start finds an empty book, so the balance must stay at 41000.
    start();
    advance(kWholePurchase);
    EXPECT_EQ(api.getCoinsBalance(), 41000);
}

TEST_F(BillingSandboxTest, ACreditCutShortByAKillIsFinishedOrFoundDoneAtTheNextStart)
{
    // The book as a kill between its two writes around a credit of 2500 leaves it: the balance
    // before the credit was 1000, and the credit itself may or may not have been stored.
    struct Case {
        long balanceAtKill;
        long balanceAfterRestart;
    };
    // The recorded balance of 1000 tells the two cases apart. If the stored balance is still 1000,
    // the credit was lost and is made now; if it is 3500, the credit had been stored and the order
    // is just closed. Both end at 3500.
    for (const Case& c : {Case{1000, 3500}, Case{3500, 3500}}) {
        SCOPED_TRACE(c.balanceAtKill);
        api.setCoinsBalance(c.balanceAtKill);
        // An order line holds the id, the product, the state and, for a consuming order, the
        // balance before the credit. It is written through the outgoing activity, and start() then
        // reads it back from the files.
        api.setValueForKey(BillingSandbox::kOrderBookKey, "next 8\norder 7 coins_2500 consuming 1000\n");
        start();
        advance(kWholePurchase);
        EXPECT_EQ(api.getCoinsBalance(), c.balanceAfterRestart);
        EXPECT_TRUE(orders().empty());
        // Closing order 7 must not lower the next id, or a later order could reuse its number.
        EXPECT_EQ(billing().readOrders().nextId(), 8);
    }
}

TEST_F(BillingSandboxTest, PendingOrdersSettleAtTheNextStartByThatRunsOutcome)
{
    struct Case {
        Outcome outcome;
        long balance;
        std::size_t ordersLeft;
    };
    const Case cases[] = {
        {Outcome::eComplete, 1250, 0},
        {Outcome::eCancel, 1000, 0},
        {Outcome::eFail, 1000, 0},
        {Outcome::ePending, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BillingSandbox::outcomeName(c.outcome));
        api.setCoinsBalance(1000);
        api.setValueForKey(BillingSandbox::kOrderBookKey, "");
        // The activity still has the standing outcome of the previous case, so the pending result
        // is forced for this one purchase. start() then brings in the outcome under test:
        // eComplete credits 250, eCancel and eFail drop the order, and ePending leaves it waiting.
        billing().setNextOutcome(Outcome::ePending);
        api.purchaseCoinsVirtualGood(eItemCoins250);
        advance(kWholePurchase);
        start(c.outcome);
        advance(kWholePurchase);
        EXPECT_EQ(api.getCoinsBalance(), c.balance);
        EXPECT_EQ(orders().size(), c.ordersLeft);
    }
}

TEST_F(BillingSandboxTest, OutcomesAreNamedForTheCommandLine)
{
    for (Outcome outcome : {Outcome::eComplete, Outcome::eCancel, Outcome::eFail, Outcome::ePending}) {
        Outcome parsed = Outcome::eComplete;
        EXPECT_TRUE(BillingSandbox::parseOutcome(BillingSandbox::outcomeName(outcome), parsed));
        EXPECT_EQ(parsed, outcome);
    }
    // Starts with a value other than the first outcome, so a parser that wrote a default on
    // failure would be noticed.
    Outcome untouched = Outcome::eFail;
    EXPECT_FALSE(BillingSandbox::parseOutcome("refund", untouched));
    EXPECT_FALSE(BillingSandbox::parseOutcome("", untouched));
    EXPECT_EQ(untouched, Outcome::eFail);
}

TEST(BillingOrderBookTest, ReadsWhatItWritesAndSkipsWhatItCannotRead)
{
    BillingOrderBook book;
    book.add("coins_100", BillingOrderBook::State::ePending);
    BillingOrderBook::Order& consuming = book.add("coins_2500", BillingOrderBook::State::eConsuming);
    // The balance is part of the written text for a consuming order, so it has to survive the
    // round trip.
    consuming.balanceBefore = 4200;
    BillingOrderBook copy = BillingOrderBook::parse(book.format());
    EXPECT_EQ(copy.format(), book.format());
    // Ids start at 1, so after two orders the next one is 3.
    EXPECT_EQ(copy.nextId(), 3);
    ASSERT_NE(copy.find(2), nullptr);
    EXPECT_EQ(copy.find(2)->balanceBefore, 4200);

    engine::testing::LogCapture log;
    // Seven of the nine lines are refused, each with one log message: the unreadable next id, the
    // second order 3, the negative id, the unknown state, the consuming order without a balance,
    // the owned order with an extra word, and the garbage bytes. The first order 3 and order 9
    // remain, the latter although its line has no line break at the end.
    BillingOrderBook damaged = BillingOrderBook::parse("next x\n"
                                                       "order 3 coins_100 owned\n"
                                                       "order 3 coins_250 owned\n"
                                                       "order -1 coins_100 owned\n"
                                                       "order 4 coins_100 refunded\n"
                                                       "order 5 coins_100 consuming\n"
                                                       "order 6 coins_100 owned extra\n"
                                                       "\xff\xfe garbage\n"
                                                       "order 9 coins_500 pending");
    ASSERT_EQ(damaged.orders().size(), 2u);
    EXPECT_EQ(damaged.orders()[0].sku, "coins_100");
    EXPECT_EQ(damaged.orders()[1].id, 9);
    // With its own line unreadable, the next id comes from the highest order kept: 9 + 1 = 10.
    EXPECT_EQ(damaged.nextId(), 10);
    EXPECT_EQ(log.count("Billing sandbox: "), 7u);
}

TEST(BillingOrderBookTest, ReadsNoMoreThanItsLimitOfOrders)
{
    std::string text;
    // Writes ten valid orders more than the limit, so the count alone decides what is dropped.
    for (std::size_t i = 1; i <= BillingOrderBook::kMaxOrders + 10; ++i)
        text += "order " + std::to_string(i) + " coins_100 owned\n";
    engine::testing::LogCapture log;
    BillingOrderBook book = BillingOrderBook::parse(text);
    EXPECT_EQ(book.orders().size(), BillingOrderBook::kMaxOrders);
}

} // namespace
