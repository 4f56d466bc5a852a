#pragma once

#include <string>
#include <vector>

// The billing sandbox's record of the orders it still owes the game, kept as one stored text
// so that every change is a single write. An order is pending (the payment has not cleared),
// owned (paid, not yet consumed) or consuming (being credited; the coin balance before the
// credit is kept so that a crash half-way can be told apart from one before the credit).
// Consumed, cancelled and failed orders leave the book. Order numbers only grow, so a report
// about a number below the next one that is not in the book is about a settled order.
class BillingOrderBook {
public:
    enum class State { ePending, eOwned, eConsuming };

    struct Order {
        long id = 0;
        std::string sku;
        State state = State::eOwned;
        long balanceBefore = 0; // consuming only
    };

    // A stored book is outside data: lines it cannot read are logged and skipped, and no more
    // than this many orders are read.
    static constexpr std::size_t kMaxOrders = 256;

    // Reads a book written by format(); an empty text is an empty book.
    static BillingOrderBook parse(const std::string& text);
    std::string format() const;

    // A new order with the next number.
    Order& add(const std::string& sku, State state);
    // Null when the order is not in the book.
    Order* find(long id);
    void remove(long id);

    const std::vector<Order>& orders() const { return mOrders; }
    long nextId() const { return mNextId; }

private:
    std::vector<Order> mOrders;
    long mNextId = 1;
};
