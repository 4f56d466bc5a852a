/*
 * Turns the order list into text and back, one line per record. format() writes the next number
 * first and then the orders; parse() takes the lines in whatever sequence they come and drops the
 * unreadable ones. Both sides share stateName(), so a state is read exactly as it is written.
 * add() draws its number from the same counter that parse() restores, which keeps stored numbers
 * from being given out again.
 */
#include "desktop/activity/BillingOrderBook.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <sstream>

namespace {

const char* stateName(BillingOrderBook::State state)
{
    switch (state) {
    case BillingOrderBook::State::ePending:
        return "pending";
    case BillingOrderBook::State::eOwned:
        return "owned";
    case BillingOrderBook::State::eConsuming:
        return "consuming";
    }
    // Reached only by a value outside the enumerators, which the switch does not catch.
    return "owned";
}

bool parseState(const std::string& name, BillingOrderBook::State& state)
{
    for (BillingOrderBook::State candidate :
         {BillingOrderBook::State::ePending, BillingOrderBook::State::eOwned,
          BillingOrderBook::State::eConsuming}) {
        if (name == stateName(candidate)) {
            state = candidate;
            return true;
        }
    }
    return false;
}

// "order <id> <sku> <state> [<balance before>]"
bool parseOrder(std::istringstream& fields, BillingOrderBook::Order& order)
{
    std::string state;
    // Numbering starts at 1, so zero and negative ids are refused.
    if (!(fields >> order.id >> order.sku >> state) || order.id <= 0) return false;
    if (!parseState(state, order.state)) return false;
    // Only a consuming order carries a balance; for the other states a further field counts as
    // leftover text and fails the check below.
    if (order.state == BillingOrderBook::State::eConsuming && !(fields >> order.balanceBefore)) return false;
    std::string rest;
    return !(fields >> rest);
}

} // namespace

BillingOrderBook BillingOrderBook::parse(const std::string& text)
{
    BillingOrderBook book;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        long next = 0;
        Order order;
        if (kind == "next" && fields >> next && next > 0) {
            book.mNextId = std::max(book.mNextId, next);
        } else if (kind == "order" && parseOrder(fields, order)) {
            if (book.mOrders.size() >= kMaxOrders || book.find(order.id)) {
                engine::logWarning("Billing sandbox: order %ld skipped (too many or twice in the book)",
                                   order.id);
                continue;
            }
            book.mOrders.push_back(order);
            // Keeps the counter above each id taken in: "next 3" and an order 7 give 8, whichever
            // line comes first.
            book.mNextId = std::max(book.mNextId, order.id + 1);
        } else {
            engine::logWarning("Billing sandbox: unreadable line in the order book skipped: \"%.80s\"",
                               line.c_str());
        }
    }
    return book;
}

std::string BillingOrderBook::format() const
{
    std::ostringstream text;
    text << "next " << mNextId << "\n";
    for (const Order& order : mOrders) {
        // Reading splits the fields at blanks, so a sku must be a single word.
        text << "order " << order.id << " " << order.sku << " " << stateName(order.state);
        if (order.state == State::eConsuming) text << " " << order.balanceBefore;
        text << "\n";
    }
    return text.str();
}

// The returned reference points into the vector, so use it before the next add() or remove().
BillingOrderBook::Order& BillingOrderBook::add(const std::string& sku, State state)
{
    Order order;
    order.id = mNextId++;
    order.sku = sku;
    order.state = state;
    mOrders.push_back(order);
    return mOrders.back();
}

BillingOrderBook::Order* BillingOrderBook::find(long id)
{
    auto found =
        std::find_if(mOrders.begin(), mOrders.end(), [id](const Order& order) { return order.id == id; });
    return found == mOrders.end() ? nullptr : &*found;
}

void BillingOrderBook::remove(long id)
{
    mOrders.erase(
        std::remove_if(mOrders.begin(), mOrders.end(), [id](const Order& order) { return order.id == id; }),
        mOrders.end());
}
