/*
 * Sends simulated touches to a menu on the stage and compares what its items report, in order,
 * with an expected list of events. The dispatcher offers a touch to the menu, which claims it only
 * when it begins on a usable item, follows it from item to item, and activates the one under it on
 * release. Probe items write each select, unselect and activate to one shared log, which has to be
 * empty at the start of a check. Further tests cover removal in the middle of a touch or callback,
 * subclassing, alignment and cascading colours.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TouchHandler.h"
#include "engine/scene/MenuItem.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// One log for all items, so the order of events between different items can be compared too. The
// fixture clears it around each test, and tests that loop over cases clear it again for each case.
std::vector<std::string> gEvents;

// An item that reports what the menu does to it.
class ProbeItem : public MenuItem {
public:
    // The position is relative to the menu, whose origin is the window centre.
    static ProbeItem* create(const std::string& name, const Vec2& position,
                             const Size& size = Size(100.f, 40.f))
    {
        ProbeItem* item = createAutoreleasedWith<ProbeItem>(&ProbeItem::initWithName, name);
        item->setPosition(position);
        item->setContentSize(size);
        return item;
    }
    bool initWithName(const std::string& name)
    {
        mName = name;
        return initWithCallback([this](Ref* sender) {
            // A wrong sender changes the logged text, so each exact comparison of events checks
            // the sender as well.
            gEvents.push_back("activate " + mName + (sender == this ? "" : " (wrong sender)"));
        });
    }
    void selected() override
    {
        // The base class runs first, so the item's state has already changed when the event is
        // logged.
        MenuItem::selected();
        gEvents.push_back("select " + mName);
    }
    void unselected() override
    {
        MenuItem::unselected();
        gEvents.push_back("unselect " + mName);
    }

private:
    std::string mName;
};

// A plain delegate below the menu that takes every touch offered to it.
class LowerDelegate : public Ref, public TouchDelegate {
public:
    bool onTouchBegan(Touch*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

// A game-style menu: its handlers skip the tracking check and its hit area has 20 units of
// slack around each item; only protected members of the menu are used.
class TolerantMenu : public Menu {
public:
    static TolerantMenu* create(MenuItem* item)
    {
        return createAutoreleasedWith<TolerantMenu>(&TolerantMenu::initWithArray,
                                                    std::vector<MenuItem*>{item});
    }
    void onTouchMoved(Touch* touch) override { changeSelection(itemForTouch(touch)); }
    void onTouchEnded(Touch* touch) override
    {
        changeSelection(itemForTouch(touch));
        MenuItem* item = mSelectedItem;
        // The selection and state are reset before activate runs, because the callback may remove
        // the item or the menu, or start something that needs the menu to be waiting again. The
        // local pointer keeps track of the item meanwhile.
        mSelectedItem = nullptr;
        mState = MenuState::eWaiting;
        if (item) {
            item->unselected();
            item->activate();
        }
    }

protected:
    MenuItem* itemForTouch(Touch* touch) override
    {
        for (Node* child : getChildren()) {
            // The cast is unchecked, so this menu may hold nothing but menu items.
            auto* item = static_cast<MenuItem*>(child);
            Rect area = item->rect();
            // The slack is added on all four sides: an item 100 wide at x 0 spans -50 to 50 and
            // accepts -70 to 70. The touch is converted to the menu's space, the one rect is given
            // in. Since rect leaves out the scale, so does this hit area.
            Rect slack(area.origin.x - 20.f, area.origin.y - 20.f, area.size.width + 40.f,
                       area.size.height + 40.f);
            if (slack.containsPoint(convertToNodeSpace(touch->getLocation()))) return item;
        }
        return nullptr;
    }
};

class MenuTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gEvents.clear();
        // The menu sits at the window centre (400, 240): A covers x 350..450, y 270..310 on
        // screen and B y 170..210.
        a = ProbeItem::create("A", Vec2(0.f, 50.f));
        b = ProbeItem::create("B", Vec2(0.f, -50.f));
        // The null pointer ends the variable argument list and must stay last.
        menu = Menu::create(a, b, nullptr);
        scene()->addChild(menu);
    }
    void TearDown() override
    {
        gEvents.clear();
        HeadlessTest::TearDown();
    }

    Menu* menu = nullptr;
    ProbeItem* a = nullptr;
    ProbeItem* b = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(MenuTest, SitsAtTheWindowCentreAsASwallowingHandlerBeforeLayers)
{
    EXPECT_EQ(menu->getPosition(), Vec2(400.f, 240.f));
    // The position marks the menu's origin, so item positions count from the window centre
    // whatever the anchor.
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    // (50, 20) is the middle of A's 100 x 40 box, and the menu's (400, 240) plus A's (0, 50) gives
    // (400, 290).
    EXPECT_EQ(a->convertToWorldSpace(Vec2(50.f, 20.f)), Vec2(400.f, 290.f));
    TouchHandler* handler = director().getTouchDispatcher()->findHandler(menu);
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->isTargeted());
    EXPECT_TRUE(handler->isSwallowsTouches());
    EXPECT_EQ(handler->getPriority(), kMenuHandlerPriority);
    menu->setHandlerPriority(-200);
    // The handler is looked up again instead of reusing the earlier pointer, as a priority change
    // may register a new one.
    EXPECT_EQ(director().getTouchDispatcher()->findHandler(menu)->getPriority(), -200);
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndOnlyTheItemUnderItOnReleaseIsActivated)
{
    enum Phase { eBegin, eMove, eEnd, eCancel };
    struct Step {
        Phase phase;
        float x, y;
    };
    // Each case is one touch from start to finish. Sliding from (400, 290) in A to (400, 190) in B
    // unselects A before it selects B, and the release activates B. A release at (100, 100)
    // without a move still has to drop A, so the end of a touch updates the selection too. A touch
    // that begins at (400, 240), in the gap between A and B, is not claimed, so moving onto A
    // later does nothing.
    const struct {
        const char* name;
        std::vector<Step> steps;
        Events expected;
    } cases[] = {
        {"tap", {{eBegin, 400, 290}, {eEnd, 400, 290}}, {"select A", "unselect A", "activate A"}},
        {"slide within the item",
         {{eBegin, 360, 280}, {eMove, 440, 300}, {eEnd, 445, 305}},
         {"select A", "unselect A", "activate A"}},
        {"leave before release",
         {{eBegin, 400, 290}, {eMove, 400, 400}, {eEnd, 400, 400}},
         {"select A", "unselect A"}},
        {"leave and come back",
         {{eBegin, 400, 290}, {eMove, 600, 290}, {eMove, 420, 280}, {eEnd, 420, 280}},
         {"select A", "unselect A", "select A", "unselect A", "activate A"}},
        {"slide to another item",
         {{eBegin, 400, 290}, {eMove, 400, 190}, {eEnd, 400, 190}},
         {"select A", "unselect A", "select B", "unselect B", "activate B"}},
        {"released elsewhere without a move",
         {{eBegin, 400, 290}, {eEnd, 100, 100}},
         {"select A", "unselect A"}},
        {"cancelled", {{eBegin, 400, 290}, {eCancel, 400, 290}}, {"select A", "unselect A"}},
        {"begins on no item", {{eBegin, 400, 240}, {eMove, 400, 290}, {eEnd, 400, 290}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gEvents.clear();
        for (const Step& s : c.steps) {
            switch (s.phase) {
            case eBegin:
                touchBegin(1, s.x, s.y);
                break;
            case eMove:
                touchMove(1, s.x, s.y);
                break;
            case eEnd:
                touchEnd(1, s.x, s.y);
                break;
            case eCancel:
                touchCancel(1, s.x, s.y);
                break;
            }
        }
        EXPECT_EQ(gEvents, c.expected);
        // A menu that was not back in its waiting state would refuse the first touch of the next
        // case.
        EXPECT_EQ(menu->getState(), MenuState::eWaiting);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        // The items must be released as well, not just forgotten by the menu.
        EXPECT_FALSE(a->isSelected() || b->isSelected());
    }
}

TEST_F(MenuTest, IgnoresDisabledAndHiddenItemsAndMenus)
{
    const struct {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so each case gets the menu
        // and A as arguments.
        void (*setUp)(Menu*, ProbeItem*);
    } cases[] = {
        {"disabled item", [](Menu*, ProbeItem* item) { item->setEnabled(false); }},
        {"hidden item", [](Menu*, ProbeItem* item) { item->setVisible(false); }},
        {"disabled menu", [](Menu* m, ProbeItem*) { m->setEnabled(false); }},
        {"hidden menu", [](Menu* m, ProbeItem*) { m->setVisible(false); }},
        {"hidden parent", [](Menu* m, ProbeItem*) { m->getParent()->setVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves one thing switched off, so everything is switched on again before the
        // next. The parent here is the scene itself.
        a->setEnabled(true);
        a->setVisible(true);
        menu->setEnabled(true);
        menu->setVisible(true);
        menu->getParent()->setVisible(true);
        c.setUp(menu, a);
        gEvents.clear();
        tap(400.f, 290.f);
        EXPECT_TRUE(gEvents.empty());
    }
}

TEST_F(MenuTest, TheTopmostOfOverlappingItemsWins)
{
    // The first pair shares one spot with different z-orders. The higher one is added first, so a
    // win by the last added would show up as a failure.
    ProbeItem* under = ProbeItem::create("under", Vec2(-200.f, 0.f));
    ProbeItem* over = ProbeItem::create("over", Vec2(-200.f, 0.f));
    // The second pair shares z-order 3, so the one added last is on top. They are created in the
    // opposite order to show that creation does not count.
    ProbeItem* later = ProbeItem::create("later", Vec2(200.f, 0.f));
    ProbeItem* earlier = ProbeItem::create("earlier", Vec2(200.f, 0.f));
    menu->addChild(over, 5);
    menu->addChild(under, 1);
    menu->addChild(earlier, 3);
    menu->addChild(later, 3);
    // In the window the pairs lie at 400 - 200 = 200 and 400 + 200 = 600.
    tap(200.f, 240.f);
    tap(600.f, 240.f);
    EXPECT_EQ(gEvents, (Events{"select over", "unselect over", "activate over", "select later",
                               "unselect later", "activate later"}));
}

TEST_F(MenuTest, HitsItemsInTheirOwnScaledSpace)
{
    a->setScale(0.5f); // now 50 x 20 around (400, 290)
    // x 440 is inside the unscaled box, 350 to 450, but outside the scaled one, 375 to 425, so
    // this tap misses. The next one, at (420, 295), hits.
    tap(440.f, 290.f);
    tap(420.f, 295.f);
    EXPECT_EQ(gEvents, (Events{"select A", "unselect A", "activate A"}));
}

TEST_F(MenuTest, ASwallowedTouchDoesNotReachALowerPriorityDelegate)
{
    auto* lower = new LowerDelegate();
    // Priority 0 puts this delegate after the menu, so it sees only the touches the menu declines.
    director().getTouchDispatcher()->addTargetedDelegate(lower, 0, true);
    tap(400.f, 290.f);
    EXPECT_EQ(lower->began, 0);
    tap(50.f, 50.f); // on no item: the menu lets it through
    EXPECT_EQ(lower->began, 1);
    // The dispatcher has to let go of the delegate before the test gives up the reference it got
    // from new.
    director().getTouchDispatcher()->removeDelegate(lower);
    lower->release();
}

TEST_F(MenuTest, OnlyOneTouchAtATime)
{
    touchBegin(1, 400.f, 290.f);
    // The second finger lands on B while the first holds A. The menu ignores it, and its release
    // must not end or activate the first finger's selection.
    touchBegin(2, 400.f, 190.f);
    touchEnd(2, 400.f, 190.f);
    touchEnd(1, 400.f, 290.f);
    EXPECT_EQ(gEvents, (Events{"select A", "unselect A", "activate A"}));
}

TEST_F(MenuTest, AnItemCanRemoveItselfOrItsMenuFromItsCallback)
{
    step(0.f); // from here on the menu holds the only reference to its items
    // This drops the menu's reference to the item while the item's own callback is running, so the
    // item has to be kept alive until activation is over.
    a->setCallback([](Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); });
    b->setCallback([this](Ref*) { menu->removeFromParent(); });
    tap(400.f, 290.f);
    EXPECT_EQ(menu->getChildrenCount(), 1u);
    // The next tap takes the menu off the stage, which releases it. The extra reference keeps it
    // valid for the checks below.
    menu->retain();
    tap(400.f, 190.f);
    EXPECT_EQ(menu->getParent(), nullptr);
    // Leaving the stage also takes the menu out of the dispatcher, which would otherwise go on
    // sending touches to it.
    EXPECT_FALSE(director().getTouchDispatcher()->containsDelegate(menu));
    menu->release();
}

TEST_F(MenuTest, RemovingTheSelectedItemOrLeavingTheStageMidTouchForgetsIt)
{
    touchBegin(1, 400.f, 290.f);
    // No frame was stepped first, unlike in the callback test, so A has a reference besides the
    // menu's and can still be read after its removal.
    menu->removeChild(a);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_FALSE(a->isSelected());
    // The touch still ends where A was, but nothing is selected any more, so no activation
    // follows.
    touchEnd(1, 400.f, 290.f);
    EXPECT_EQ(gEvents, (Events{"select A", "unselect A"}));

    gEvents.clear();
    touchBegin(1, 400.f, 190.f);
    menu->retain();
    menu->removeFromParent();
    // B is unselected as the menu leaves the stage, without waiting for the touch to end.
    EXPECT_EQ(gEvents, (Events{"select B", "unselect B"}));
    EXPECT_EQ(menu->getState(), MenuState::eWaiting);
    touchEnd(1, 400.f, 190.f);
    // The late release adds no event to the two above.
    EXPECT_EQ(gEvents.size(), 2u);
    menu->release();
}

TEST_F(MenuTest, ASubclassCanChangeHitTestingAndTheTouchHandlers)
{
    // The fixture's menu goes first, so that only the tolerant one can take the touch.
    menu->removeFromParent();
    ProbeItem* item = ProbeItem::create("wide", Vec2(0.f, 0.f));
    TolerantMenu* tolerant = TolerantMenu::create(item);
    scene()->addChild(tolerant);
    tap(460.f, 240.f); // 10 units right of the item's edge
    EXPECT_EQ(gEvents, (Events{"select wide", "unselect wide", "activate wide"}));
}

TEST_F(MenuTest, AlignsScaledItemsWithPadding)
{
    // The column is not added to the scene: alignment needs only the menu's children, their sizes
    // and scales.
    Menu* column = Menu::create();
    ProbeItem* top = ProbeItem::create("top", Vec2(), Size(100.f, 40.f));
    ProbeItem* middle = ProbeItem::create("middle", Vec2(), Size(60.f, 20.f));
    ProbeItem* bottom = ProbeItem::create("bottom", Vec2(), Size(80.f, 30.f));
    middle->setScale(2.f); // 120 x 40
    column->addChild(top);
    column->addChild(middle);
    column->addChild(bottom);

    // Heights 40 + 40 + 30 and 2 x 10 padding: 130 in all, centred on 0.
    column->alignItemsVerticallyWithPadding(10.f);
    // The column starts at 130 / 2 = 65. Top is centred at 65 - 20 = 45, middle at 45 - 20 - 10 -
    // 20 = -5 and bottom at -5 - 20 - 10 - 15 = -50.
    EXPECT_EQ(top->getPosition(), Vec2(0.f, 45.f));
    EXPECT_EQ(middle->getPosition(), Vec2(0.f, -5.f));
    EXPECT_EQ(bottom->getPosition(), Vec2(0.f, -50.f));

    // Widths 100 + 120 + 80 and 2 x 10 padding: 320 in all.
    column->alignItemsHorizontallyWithPadding(10.f);
    // The row starts at -320 / 2 = -160. Top is centred at -160 + 50 = -110, middle at -110 + 50 +
    // 10 + 60 = 10 and bottom at 10 + 60 + 10 + 40 = 120.
    EXPECT_EQ(top->getPosition(), Vec2(-110.f, 0.f));
    EXPECT_EQ(middle->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(bottom->getPosition(), Vec2(120.f, 0.f));

    column->alignItemsVertically();
    // The default padding works out at 5: the heights add up to 110 + 2 x 5 = 120, so top is at 60
    // - 20 = 40. Its x returns to 0 after the horizontal layout.
    EXPECT_EQ(top->getPosition(), Vec2(0.f, 40.f));
}

TEST_F(MenuTest, OpacityAndColourCascadeToTheItems)
{
    menu->setOpacity(0);
    EXPECT_EQ(a->getDisplayedOpacity(), 0);
    // Going through 0 and back shows that the items keep their own opacity: had the menu's 0 been
    // multiplied into it, 128 could not come back.
    menu->setOpacity(128);
    menu->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(b->getDisplayedOpacity(), 128);
    EXPECT_EQ(b->getDisplayedColor(), Color3B(255, 0, 0));
    ProbeItem* late = ProbeItem::create("late", Vec2());
    // An item added later takes over the menu's opacity on joining, without another setOpacity
    // call.
    menu->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

} // namespace

// A scale of 0 has no inverse, so a touch cannot be converted into the item's space to any useful
// result. The item must be refused outright, or points far away from it could count as hits.
TEST_F(MenuTest, AnItemScaledToNothingIsNotPressedByTouchesAnywhere)
{
    a->setScale(0.f); // popping in from nothing
    // A point far from the menu, the centre of A, and the corner of the box A covers at full size.
    // None of them lies on B, so the log must stay empty.
    for (Vec2 at : {Vec2(10.f, 10.f), Vec2(400.f, 290.f), Vec2(450.f, 310.f)}) {
        tap(at.x, at.y);
    }
    EXPECT_EQ(gEvents, Events{});
}
