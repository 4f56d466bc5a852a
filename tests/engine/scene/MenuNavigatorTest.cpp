/*
 * Drives button focus by keyboard and gamepad over a small grid and checks which button has the
 * focus, which ones get pressed and which keys are left for the screen. The navigator sits in the
 * keypad dispatcher as a filter: while it can reach a button it acts on the arrow, confirm and
 * gamepad keys, and otherwise they go on to the layers. The fixture records pressed buttons by
 * name and counts back keys on a separate layer. The first key of a test only shows the focus, so
 * the expected presses and moves start one key later.
 */
#include "engine/scene/MenuNavigator.h"

#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A screen with a 3 x 2 grid of buttons and a back-key counter.
class MenuNavigatorTest : public engine::testing::HeadlessTest {
protected:
    struct BackCounter : Layer {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    };

    void SetUp() override
    {
        HeadlessTest::SetUp();
        mMenu = Menu::create();
        mMenu->setPosition(Vec2(0.f, 0.f));
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Letters run row by row: row 1, column 2 gives 'a' + 5, which is f, the same
                // order as the indices of mItems.
                const std::string name = std::string(1, static_cast<char>('a' + row * 3 + column));
                // The name is captured by value, since the loop's string is gone by the time a key
                // presses the button.
                MenuItem* item = MenuItem::create([this, name](Ref*) { mPressed.push_back(name); });
                item->setContentSize(Size(100.f, 40.f));
                // The y axis points up, so the second row is at 200, below the first at 300. The
                // columns are at 200, 400 and 600.
                item->setPosition(Vec2(200.f + 200.f * column, 300.f - 100.f * row));
                mItems.push_back(item);
                mMenu->addChild(item);
            }
        }
        // Keyboard navigation is switched on per menu; a menu without it is not reached.
        mMenu->setKeyboardNavigation(true);
        mBack = createAutoreleased<BackCounter>();
        mBack->init();
        mBack->setKeypadEnabled(true);
        scene()->addChild(mBack);
        scene()->addChild(mMenu);
    }

    MenuNavigator& navigator() { return *MenuNavigator::getInstance(); }
    // Null when nothing is focused, and also if the focused object is not a menu item.
    MenuItem* focusedItem() { return dynamic_cast<MenuItem*>(navigator().getFocused()); }

    Menu* mMenu = nullptr;
    BackCounter* mBack = nullptr;
    std::vector<MenuItem*> mItems; // a b c on top, d e f below
    std::vector<std::string> mPressed;
};

TEST_F(MenuNavigatorTest, TheFirstKeyShowsTheFocusOnTheFirstButtonAndArrowsMoveToTheNearestThatWay)
{
    EXPECT_EQ(focusedItem(), nullptr);
    keyPress(eKeyDown);
    EXPECT_EQ(focusedItem(), mItems[0]) << "the first key only shows the focus";
    // Starting from a: right twice reaches c and a third right stays there, as nothing lies
    // further that way. Down goes to f, left to e, up to b, a second up stays, and left returns to
    // a.
    const struct {
        int key;
        int expected;
    } moves[] = {{eKeyRight, 1}, {eKeyRight, 2}, {eKeyRight, 2}, {eKeyDown, 5},
                 {eKeyLeft, 4},  {eKeyUp, 1},    {eKeyUp, 1},    {eKeyLeft, 0}};
    for (const auto& move : moves) {
        keyPress(move.key);
        keyRelease(move.key);
        EXPECT_EQ(focusedItem(), mItems[move.expected]) << "after key " << move.key;
    }
    // Moving the focus must not press anything.
    EXPECT_TRUE(mPressed.empty());
}

TEST_F(MenuNavigatorTest, EnterSpaceAndGamepadAPressTheFocusedButtonAndGamepadBIsBack)
{
    keyPress(eKeyEnter);
    EXPECT_TRUE(mPressed.empty()) << "with nothing focused the key shows the focus first";
    // The focus is now on a, so this second Enter presses it. Right then Space presses b, and Down
    // then gamepad A presses e in the row below.
    keyPress(eKeyEnter);
    keyPress(eKeyRight);
    keyPress(eKeySpace);
    keyPress(eKeyDown);
    keyPress(eKeyGamepadA);
    EXPECT_EQ(mPressed, (std::vector<std::string>{"a", "b", "e"}));
    // The navigator turns gamepad B into the back key, which arrives at the layer's
    // keyBackClicked.
    keyPress(eKeyGamepadB);
    EXPECT_EQ(mBack->backs, 1);
}

TEST_F(MenuNavigatorTest, OnlyButtonsATouchCouldPressAreReached)
{
    keyPress(eKeyRight);
    mItems[1]->setEnabled(false);
    mItems[2]->setVisible(false);
    // From a at (200, 300) with b and c gone, only e at (400, 200) and f at (600, 200) lie to the
    // right, and e is the nearer.
    keyPress(eKeyRight);
    EXPECT_EQ(focusedItem(), mItems[4]) << "disabled and hidden buttons are skipped: the nearest to the "
                                           "right is in the row below";
    // That leaves a, d, e and f.
    EXPECT_EQ(navigator().reachableFocusables().size(), 4u);

    // A menu whose touches are taken away (a modal dialog over it) is out of reach, and so
    // is a menu without keyboard navigation; the screen's keys are then its own.
    mMenu->setTouchEnabled(false);
    EXPECT_TRUE(navigator().reachableFocusables().empty());
    EXPECT_EQ(navigator().getFocused(), nullptr);
    keyPress(eKeyGamepadB);
    EXPECT_EQ(mBack->backs, 0) << "B is the screen's own key without buttons to reach";
    // Touches come back first, so that the empty list below is due to the navigation switch alone.
    mMenu->setTouchEnabled(true);
    mMenu->setKeyboardNavigation(false);
    EXPECT_TRUE(navigator().reachableFocusables().empty());
}

TEST_F(MenuNavigatorTest, TheMarkerGoesWithTheFocusedButtonAndANewScreenStartsFresh)
{
    keyPress(eKeyRight);
    keyPress(eKeyRight);
    ASSERT_EQ(focusedItem(), mItems[1]);
    // The marker is a child of the focused button. Its high z-order keeps it last among the
    // children, and it leaves the screen together with the button.
    Node* marker = mItems[1]->getChildren().back();
    EXPECT_EQ(marker->getZOrder(), 10000);
    // The focused button goes away without the navigator being told, so the navigator must not
    // hand out the old pointer afterwards.
    mMenu->removeChild(mItems[1], true);
    EXPECT_EQ(navigator().getFocused(), nullptr);
    keyPress(eKeyRight);
    EXPECT_EQ(focusedItem(), mItems[0]) << "the focus starts again at the first button";

    // A pressed button that replaces the screen: the navigator lives on.
    mItems[0]->setCallback([this](Ref*) { mMenu->removeFromParentAndCleanup(true); });
    keyPress(eKeyEnter);
    EXPECT_EQ(navigator().getFocused(), nullptr);
    EXPECT_TRUE(navigator().reachableFocusables().empty());
}

TEST_F(MenuNavigatorTest, TheKeysItActsOnGoToNobodyElseWhileButtonsAreOnScreen)
{
    struct KeyCounter : Layer {
        std::vector<int> keys;
        void keyPressed(int keyCode) override { keys.push_back(keyCode); }
    };
    auto* screen = createAutoreleased<KeyCounter>();
    screen->init();
    screen->setKeypadEnabled(true);
    scene()->addChild(screen);
    EXPECT_EQ(director().getKeypadDispatcher()->getFilter(), &navigator());

    // Down shows the focus, then Space, Enter and gamepad A press the focused button, so none of
    // the four gets to the layer. W and S mean nothing to the navigator and pass.
    for (int key : {eKeyDown, eKeySpace, eKeyEnter, eKeyGamepadA, eKeyW, eKeyS})
        keyPress(key);
    EXPECT_EQ(screen->keys, (std::vector<int>{eKeyW, eKeyS})) << "only the keys the buttons do not use";

    mMenu->setTouchEnabled(false); // no button to reach: every key is the screen's
    keyPress(eKeySpace);
    keyPress(eKeyGamepadB);
    // Without reachable buttons, B is no longer turned into back and arrives as a plain key, just
    // like Space.
    EXPECT_EQ(screen->keys, (std::vector<int>{eKeyW, eKeyS, eKeySpace, eKeyGamepadB}));
}

} // namespace
