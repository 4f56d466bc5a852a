/*
 * Feeds touches through the tracker to the dispatcher and compares the calls that delegates
 * receive with an expected journal. Targeted delegates come first and are offered touches one by
 * one; claiming a touch brings them its later events, and a swallowing claimant hides it from
 * those behind. Standard delegates then get what is left as a set. Most of the remaining tests
 * change registrations in the middle of a dispatch or check who owns a delegate, and the last ones
 * cover the tracker's own bookkeeping.
 */
#include "engine/core/TouchDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchHandler.h"
#include "engine/core/TouchTracker.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

// Writes every call it gets into a shared journal as "<name>.<call>".
class Recorder : public Ref, public TouchDelegate {
public:
    Recorder(std::string name, std::vector<std::string>* journal) : mName(std::move(name)), mJournal(journal)
    {}
    ~Recorder() override
    {
        // Lets a test see the moment of destruction; left null by those that don't watch for it.
        if (mDestroyed) *mDestroyed = true;
    }

    // The entry is written first, then the hook runs, and the answer comes last. A hook can
    // therefore change registrations, or the recorder's own flags, before the touch is claimed or
    // refused.
    bool onTouchBegan(Touch* touch) override
    {
        note("began", touch);
        if (onBegan) onBegan(touch);
        return accepts && (!acceptsOnly || acceptsOnly(touch));
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override
    {
        note("ended", touch);
        if (onEnded) onEnded(touch);
    }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }
    void onTouchesBegan(const TouchSet& touches) override
    {
        noteSet("touchesBegan", touches);
        // The hook takes a single touch, so it gets the first of the set; the set must not be
        // empty.
        if (onBegan) onBegan(touches.front());
    }
    void onTouchesMoved(const TouchSet& touches) override { noteSet("touchesMoved", touches); }
    void onTouchesEnded(const TouchSet& touches) override { noteSet("touchesEnded", touches); }
    void onTouchesCancelled(const TouchSet& touches) override { noteSet("touchesCancelled", touches); }

    bool accepts = true;
    // Narrows accepts touch by touch. Left empty, accepts alone decides.
    std::function<bool(Touch*)> acceptsOnly;
    std::function<void(Touch*)> onBegan;
    std::function<void(Touch*)> onEnded;
    bool* mDestroyed = nullptr;

private:
    void note(const char* call, Touch* touch)
    {
        mJournal->push_back(mName + "." + call + "#" + std::to_string(touch->getId()));
    }
    // One entry for the whole set, with an id for each touch: two fingers give
    // "s.touchesBegan#1#2". This shows whether touches came together or in separate calls.
    void noteSet(const char* call, const TouchSet& touches)
    {
        std::string ids;
        for (Touch* touch : touches)
            ids += "#" + std::to_string(touch->getId());
        mJournal->push_back(mName + "." + call + ids);
    }

    std::string mName;
    std::vector<std::string>* mJournal;
};

class TouchDispatcherTest : public HeadlessTest {
protected:
    TouchDispatcher& dispatcher() { return *director().getTouchDispatcher(); }

    // A recorder owned by the test's autorelease pool (and by the dispatcher once registered).
    Recorder* recorder(const std::string& name)
    {
        auto* r = new Recorder(name, &journal);
        r->autorelease();
        return r;
    }
    // Registers as it creates, so the order of these calls in a test is the order of registration.
    Recorder* targeted(const std::string& name, int priority, bool swallows)
    {
        Recorder* r = recorder(name);
        dispatcher().addTargetedDelegate(r, priority, swallows);
        return r;
    }
    Recorder* standard(const std::string& name, int priority)
    {
        Recorder* r = recorder(name);
        dispatcher().addStandardDelegate(r, priority);
        return r;
    }

    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

} // namespace

// ---------------------------------------------------------------- order and swallowing

struct OrderCase {
    const char* name;
    // Swallowing and accepting play a part for targeted entries only; a standard handler has no
    // say over the touch.
    struct Entry {
        const char* name;
        bool targeted;
        int priority;
        bool swallows;
        bool accepts;
    };
    std::vector<Entry> entries; // in order of registration
    Journal expected;           // calls for one touch beginning
};

// Joins the fixture with a table row, so that each row runs as a test of its own.
class TouchDispatchOrder : public TouchDispatcherTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TouchDispatchOrder, BeganReachesHandlersInDispatchOrder)
{
    // Registered in the order of the row, since equal priorities are settled by it. The answer is
    // set afterwards, which is in time because no touch has begun yet.
    for (const auto& e : GetParam().entries) {
        Recorder* r = e.targeted ? targeted(e.name, e.priority, e.swallows) : standard(e.name, e.priority);
        r->accepts = e.accepts;
    }
    touchBegin(1, 10.f, 10.f);
    EXPECT_EQ(journal, GetParam().expected);
}

// The row's name becomes part of the test's name, so it may hold only letters, digits and
// underscores. Priorities sort within a kind and not across kinds: a standard handler at -100
// still comes after a targeted one at 100. Swallowing needs a claim as well, so a swallowing
// handler that refuses the touch lets it go on to all the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchDispatchOrder,
    ::testing::Values(
        OrderCase{"TargetedBeforeStandardWhateverThePriority",
                  {{"s", false, -100, false, true}, {"t", true, 100, false, true}},
                  {"t.began#1", "s.touchesBegan#1"}},
        OrderCase{"LowerPriorityValueFirst",
                  {{"a", true, 5, false, true}, {"b", true, -5, false, true}, {"c", true, 0, false, true}},
                  {"b.began#1", "c.began#1", "a.began#1"}},
        OrderCase{"EqualPriorityInOrderOfRegistration",
                  {{"a", true, 0, false, true}, {"b", true, 0, false, true}, {"c", true, -1, false, true}},
                  {"c.began#1", "a.began#1", "b.began#1"}},
        OrderCase{"StandardHandlersSortedByPriorityToo",
                  {{"a", false, 3, false, true}, {"b", false, 1, false, true}, {"c", false, 3, false, true}},
                  {"b.touchesBegan#1", "a.touchesBegan#1", "c.touchesBegan#1"}},
        OrderCase{"SwallowingClaimantHidesTheTouchFromEveryoneAfter",
                  {{"a", true, 0, true, true}, {"b", true, 1, false, true}, {"s", false, 0, false, true}},
                  {"a.began#1"}},
        OrderCase{"NonSwallowingClaimantPassesItOn",
                  {{"a", true, 0, false, true}, {"b", true, 1, true, true}, {"s", false, 0, false, true}},
                  {"a.began#1", "b.began#1"}},
        OrderCase{"SwallowingHandlerThatRefusesSwallowsNothing",
                  {{"a", true, 0, true, false}, {"b", true, 1, false, true}, {"s", false, 0, false, true}},
                  {"a.began#1", "b.began#1", "s.touchesBegan#1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchDispatcherTest, ClaimedTouchesGetMovesAndEndsOnlyInTheirClaimant)
{
    Recorder* right = targeted("right", 0, true);
    // Splits the two fingers: touch 1 at x = 100 is refused and goes on, touch 2 at x = 700 is
    // claimed and swallowed.
    right->acceptsOnly = [](Touch* t) { return t->getLocation().x > 400.f; };
    Recorder* watcher = targeted("watch", 1, false);
    // Refusing means that it sees touch 1 begin and then hears nothing more of it.
    watcher->accepts = false;
    standard("s", 0);

    // Both fingers arrive in one call. Targeted handlers work through them one at a time, while
    // the standard handler gets a single set without the swallowed touch.
    director().getTouchTracker()->touchesBegan({{1, Vec2(100.f, 10.f)}, {2, Vec2(700.f, 10.f)}});
    director().getTouchTracker()->touchesMoved({{1, Vec2(110.f, 10.f)}, {2, Vec2(710.f, 10.f)}});
    director().getTouchTracker()->touchesEnded({{1, Vec2(110.f, 10.f)}, {2, Vec2(710.f, 10.f)}});

    EXPECT_EQ(journal, (Journal{
                           "right.began#1",
                           "watch.began#1",
                           "right.began#2",    // 2 is swallowed
                           "s.touchesBegan#1", // only what is left
                           "right.moved#2",
                           "s.touchesMoved#1", // 1 was never claimed
                           "right.ended#2",
                           "s.touchesEnded#1",
                       }));
    // The end of a touch also ends the claim; otherwise the handler would keep a touch that no
    // longer exists.
    EXPECT_TRUE(dispatcher().findHandler(right)->getClaimedTouches().empty());
}

TEST_F(TouchDispatcherTest, CancelReachesTheClaimantAndEndsTheClaim)
{
    Recorder* a = targeted("a", 0, true);
    touchBegin(4, 1.f, 1.f);
    touchCancel(4, 1.f, 1.f);
    // The tracker has dropped touch 4 with the cancel, so this move has no touch to act on.
    touchMove(4, 2.f, 2.f); // the touch is gone
    EXPECT_EQ(journal, (Journal{"a.began#4", "a.cancelled#4"}));
    EXPECT_TRUE(dispatcher().findHandler(a)->getClaimedTouches().empty());
}

TEST_F(TouchDispatcherTest, NothingIsDispatchedWhileDispatchIsOff)
{
    targeted("a", 0, false);
    standard("s", 0);
    dispatcher().setDispatchEvents(false);
    // The touch begins and ends while dispatch is off, so it leaves no claim behind for the second
    // tap.
    tap(5.f, 5.f);
    EXPECT_TRUE(journal.empty());
    dispatcher().setDispatchEvents(true);
    tap(5.f, 5.f);
    // Two delegates with a begin and an end each.
    EXPECT_EQ(journal.size(), 4u);
}

// ---------------------------------------------------------------- changes during dispatch

TEST_F(TouchDispatcherTest, DelegateRemovingItselfAndAnotherDuringDispatch)
{
    Recorder* a = targeted("a", 0, false);
    Recorder* b = targeted("b", 1, false);
    Recorder* c = standard("c", 0);
    Recorder* late = recorder("late");
    // Runs as the first call of the dispatch. The removals take effect at once, so c loses its
    // turn, while late is kept back until this dispatch is done. b is untouched and gets its call
    // as usual.
    a->onBegan = [&](Touch*) {
        dispatcher().removeDelegate(a);
        dispatcher().removeDelegate(c);
        dispatcher().addStandardDelegate(late, 0);
        // The registrations read as they will be once the dispatch is over.
        EXPECT_FALSE(dispatcher().containsDelegate(a));
        EXPECT_TRUE(dispatcher().containsDelegate(late));
    };
    touchBegin(1, 0.f, 0.f);
    EXPECT_EQ(journal, (Journal{"a.began#1", "b.began#1"})); // neither c nor late this time

    journal.clear();
    // a had claimed touch 1 but is no longer registered. b's claim still holds, and late gets the
    // end of a touch it did not see begin, because b doesn't swallow.
    touchEnd(1, 0.f, 0.f);
    touchBegin(2, 0.f, 0.f);
    EXPECT_EQ(journal, (Journal{"b.ended#1", "late.touchesEnded#1", "b.began#2", "late.touchesBegan#2"}));
    EXPECT_EQ(dispatcher().getDelegates(), (std::vector<TouchDelegate*>{b, late}));
}

TEST_F(TouchDispatcherTest, RemovedDelegateWhoseOnlyOwnerIsTheDispatcherLivesUntilTheDispatchEnds)
{
    bool destroyed = false;
    // Made without the helper, as a reference in the autorelease pool would keep it alive and hide
    // what is tested.
    auto* self = new Recorder("self", &journal);
    self->mDestroyed = &destroyed;
    dispatcher().addTargetedDelegate(self, 0, false);
    self->release(); // the dispatcher is the only owner now
    ASSERT_FALSE(destroyed);

    Recorder* after = targeted("after", 1, false);
    self->onBegan = [&](Touch*) {
        dispatcher().removeDelegate(self);
        EXPECT_FALSE(destroyed); // still inside its own call
    };
    // Checked from the next delegate too: the removed one has to last until the whole dispatch is
    // over, not just until its own call returns.
    after->onBegan = [&](Touch*) { EXPECT_FALSE(destroyed); };
    touchBegin(1, 0.f, 0.f);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(journal, (Journal{"self.began#1", "after.began#1"}));
}

TEST_F(TouchDispatcherTest, RemoveAllDuringDispatchStopsTheRestOfIt)
{
    Recorder* a = targeted("a", 0, false);
    targeted("b", 1, false);
    standard("s", 0);
    // The rest of the pass, b and s, must be skipped although the dispatch had already started.
    a->onBegan = [&](Touch*) { dispatcher().removeAllDelegates(); };
    touchBegin(1, 0.f, 0.f);
    EXPECT_EQ(journal, (Journal{"a.began#1"}));
    EXPECT_TRUE(dispatcher().getDelegates().empty());
}

TEST_F(TouchDispatcherTest, PriorityChangeDuringDispatchAppliesAfterIt)
{
    Recorder* a = targeted("a", 0, false);
    Recorder* b = targeted("b", 1, false);
    // The value 2 puts a behind b, which has 1. The running pass keeps its order of a, b; the
    // second touch goes to b, then a.
    a->onBegan = [&](Touch*) { dispatcher().setPriority(2, a); };
    touchBegin(1, 0.f, 0.f);
    touchBegin(2, 0.f, 0.f);
    EXPECT_EQ(journal, (Journal{"a.began#1", "b.began#1", "b.began#2", "a.began#2"}));
    EXPECT_EQ(dispatcher().findHandler(a)->getPriority(), 2);
    EXPECT_EQ(dispatcher().getDelegates(), (std::vector<TouchDelegate*>{b, a}));
}

TEST_F(TouchDispatcherTest, ChangesDuringDispatchApplyInTheOrderTheyWereMade)
{
    Recorder* a = targeted("a", 0, false);
    Recorder* x = targeted("x", 5, true);
    a->onBegan = [&](Touch*) {
        // Taken away and given back as a standard handler, as a modal dialog does.
        dispatcher().removeDelegate(x);
        // x would have had its turn after a in this same pass. The removal takes that turn away,
        // and the new registration does not bring it back. Applied the other way round, the add
        // would be refused as a repeat and the removal would then leave x with no registration at
        // all.
        dispatcher().addStandardDelegate(x, 0);
        dispatcher().removeDelegate(a);
        // The same for the delegate being called: it ends up with priority 9 instead of its old 0.
        dispatcher().addTargetedDelegate(a, 9, false);
    };
    touchBegin(1, 0.f, 0.f);
    ASSERT_NE(dispatcher().findHandler(x), nullptr);
    EXPECT_FALSE(dispatcher().findHandler(x)->isTargeted());
    EXPECT_EQ(dispatcher().findHandler(a)->getPriority(), 9);
    EXPECT_EQ(journal, (Journal{"a.began#1"})); // x was removed before its turn
}

TEST_F(TouchDispatcherTest, HandlerChangingItsOwnSwallowingWhileHandling)
{
    // A button over a scrolling list: it lets the touch through while pressed and swallows
    // the end of the press that activated it.
    Recorder* button = targeted("button", 0, true);
    Recorder* list = targeted("list", 0, false);
    // Unlike a change of registration or priority, this acts at once: the flag is read after the
    // call returns, so the list behind still gets this very touch.
    button->onBegan = [&](Touch*) { dispatcher().findHandler(button)->setSwallowsTouches(false); };
    // Set back before the list's turn, so the end of the press stops here. The list sees a begin
    // with no end.
    button->onEnded = [&](Touch*) { dispatcher().findHandler(button)->setSwallowsTouches(true); };

    tap(1.f, 1.f);
    EXPECT_EQ(journal, (Journal{"button.began#0", "list.began#0", "button.ended#0"}));
    EXPECT_TRUE(dispatcher().findHandler(button)->isSwallowsTouches());
    // The list's claim on the swallowed touch ended with the touch.
    EXPECT_TRUE(dispatcher().findHandler(list)->getClaimedTouches().empty());

    journal.clear();
    // Without the hook the flag stays on, and the list hears nothing of the next touch.
    button->onBegan = nullptr;
    touchBegin(1, 1.f, 1.f); // swallowing again
    EXPECT_EQ(journal, (Journal{"button.began#1"}));
}

// ---------------------------------------------------------------- ownership

TEST_F(TouchDispatcherTest, DelegatesAreRetainedWhileRegistered)
{
    bool destroyed = false;
    auto* r = new Recorder("r", &journal);
    r->mDestroyed = &destroyed;
    dispatcher().addStandardDelegate(r, 0);
    // One reference from new and one from the dispatcher.
    EXPECT_EQ(r->getReferenceCount(), 2u);
    r->release();
    // A frame passes, so the autorelease pool has been drained too; the registration alone keeps r
    // alive.
    step(0.f);
    EXPECT_FALSE(destroyed);
    tap(0.f, 0.f);
    EXPECT_EQ(journal.size(), 2u);
    // No dispatch is running, so the last reference goes at once and r is destroyed inside this
    // call.
    dispatcher().removeDelegate(r);
    EXPECT_TRUE(destroyed);
}

TEST_F(TouchDispatcherTest, DelegateDestroyedWhileHoldingATouchIsNotCalledAgain)
{
    bool destroyed = false;
    auto* r = new Recorder("r", &journal);
    r->mDestroyed = &destroyed;
    dispatcher().addTargetedDelegate(r, 0, true);
    r->release();
    touchBegin(1, 0.f, 0.f);
    // r still claims touch 1 here. The claim has to go with the registration, or the next move
    // would be sent to a destroyed object.
    dispatcher().removeDelegate(r);
    ASSERT_TRUE(destroyed);
    Recorder* s = standard("s", 0);
    // With the claim gone the touch is free again, and s gets it although it was registered after
    // the touch began.
    touchMove(1, 5.f, 5.f);
    touchEnd(1, 5.f, 5.f);
    EXPECT_EQ(journal, (Journal{"r.began#1", "s.touchesMoved#1", "s.touchesEnded#1"}));
    (void)s;
}

TEST_F(TouchDispatcherTest, RegisteringTwiceKeepsTheFirstRegistration)
{
    Recorder* a = targeted("a", 3, true);
    engine::testing::LogCapture log;
    // Asks for another kind and priority under the same delegate. The call is refused with a log
    // message, and nothing of the first registration may change.
    dispatcher().addStandardDelegate(a, 0);
    EXPECT_TRUE(log.contains("already registered"));
    TouchHandler* handler = dispatcher().findHandler(a);
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->isTargeted());
    EXPECT_EQ(handler->getPriority(), 3);
    EXPECT_TRUE(handler->isSwallowsTouches());
    EXPECT_EQ(a->getReferenceCount(), 2u); // the pool's and one registration
}

// ---------------------------------------------------------------- the host's side

TEST_F(TouchDispatcherTest, TrackerKeepsOneTouchObjectPerFingerForItsLifetime)
{
    TouchTracker& tracker = *director().getTouchTracker();
    std::vector<Touch*> seen;
    Recorder* r = targeted("r", 0, false);
    // Both hooks keep the pointer, to show below that the begin and the end carry the same object.
    r->onBegan = [&](Touch* t) { seen.push_back(t); };
    r->onEnded = [&](Touch* t) { seen.push_back(t); };

    touchBegin(7, 10.f, 20.f);
    touchBegin(7, 99.f, 99.f); // already down: ignored
    Touch* touch = tracker.findTouch(7);
    ASSERT_NE(touch, nullptr);
    // Moves the current place into the previous one: (10, 20) becomes previous and (15, 25)
    // current. The start stays at (10, 20), which also shows that the repeated begin at (99, 99)
    // changed nothing.
    touchMove(7, 15.f, 25.f);
    EXPECT_EQ(touch->getLocation(), Vec2(15.f, 25.f));
    EXPECT_EQ(touch->getPreviousLocation(), Vec2(10.f, 20.f));
    EXPECT_EQ(touch->getStartLocation(), Vec2(10.f, 20.f));
    touchMove(3, 1.f, 1.f); // unknown finger: ignored
    touchEnd(7, 16.f, 26.f);
    EXPECT_EQ(tracker.getActiveTouchCount(), 0u);
    // Compares addresses only; the touch itself may be gone once the tracker has let go of it.
    EXPECT_EQ(seen, (std::vector<Touch*>{touch, touch}));
    EXPECT_EQ(journal, (Journal{"r.began#7", "r.moved#7", "r.ended#7"}));
}

TEST_F(TouchDispatcherTest, TrackerCancelsEveryActiveTouch)
{
    standard("s", 0);
    director().getTouchTracker()->touchesBegan({{1, Vec2(1.f, 1.f)}, {2, Vec2(2.f, 2.f)}});
    // Both fingers are cancelled in a single call to the delegate, in the order in which they went
    // down.
    director().getTouchTracker()->cancelAll();
    EXPECT_EQ(journal, (Journal{"s.touchesBegan#1#2", "s.touchesCancelled#1#2"}));
    EXPECT_EQ(director().getTouchTracker()->getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, TrackerIgnoresFingersBeyondItsLimit)
{
    std::vector<TouchTracker::Point> points;
    // The number of fingers has to stay above kMaxTouches for the limit to be reached.
    for (int id = 0; id < 12; ++id)
        points.push_back({id, Vec2(0.f, 0.f)});
    standard("s", 0);
    director().getTouchTracker()->touchesBegan(points);
    EXPECT_EQ(director().getTouchTracker()->getActiveTouchCount(), TouchTracker::kMaxTouches);
    // Lifts the fingers that are still down, so the test leaves no active touch behind.
    director().getTouchTracker()->cancelAll();
}
