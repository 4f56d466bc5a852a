/*
 * Drives a two-item menu with simulated touches and checks which item the finger selects and whose
 * callback runs on release. Each item's callback appends its name to one shared vector, so a test
 * can read from it who was activated, how often and in what order. Selection follows the finger
 * during moves, while activation waits for the release.
 */
#include "Classes/kit/MenuFixed.h"

#include "engine/scene/MenuItem.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Two buttons side by side at the bottom of the screen.
class MenuFixedTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        mLeft = item("left", Vec2(100.f, 100.f));
        mRight = item("right", Vec2(300.f, 100.f));
        mMenu = MenuFixed::create(mLeft, mRight, nullptr);
        mMenu->setPosition(Vec2(0.f, 0.f));
        scene()->addChild(mMenu);
    }

    MenuItem* item(const std::string& name, const Vec2& position)
    {
        // The lambda copies the name, because the reference may point to a temporary string that
        // is gone when the callback runs.
        MenuItem* item = MenuItem::create([this, name](Ref*) { mActivated.push_back(name); });
        item->setContentSize(Size(100.f, 50.f));
        item->setPosition(position);
        return item;
    }

    MenuFixed* mMenu = nullptr;
    MenuItem* mLeft = nullptr;
    MenuItem* mRight = nullptr;
    std::vector<std::string> mActivated;
};

TEST_F(MenuFixedTest, TheReleaseActivatesTheItemUnderTheFingerEvenWhenTheTouchBeganOnAnother)
{
    touchBegin(0, 100.f, 100.f);
    EXPECT_TRUE(mLeft->isSelected());
    touchMove(0, 300.f, 100.f);
    EXPECT_FALSE(mLeft->isSelected());
    EXPECT_TRUE(mRight->isSelected());
    touchEnd(0, 300.f, 100.f);
    EXPECT_EQ(mActivated, (std::vector<std::string>{"right"}));
    EXPECT_FALSE(mRight->isSelected());
    EXPECT_EQ(mMenu->getState(), MenuState::eWaiting);
}

TEST_F(MenuFixedTest, AFingerThatLeavesEveryItemOrIsCancelledActivatesNothing)
{
    touchBegin(0, 100.f, 100.f);
    // This point is 200 units above both item positions, and the items are only 50 high, so
    // nothing is under the finger.
    touchMove(0, 200.f, 300.f);
    EXPECT_EQ(mMenu->getSelectedItem(), nullptr);
    touchEnd(0, 200.f, 300.f);

    touchBegin(1, 300.f, 100.f);
    touchCancel(1, 300.f, 100.f);
    EXPECT_FALSE(mRight->isSelected());
    EXPECT_TRUE(mActivated.empty());
    tap(100.f, 100.f);
    EXPECT_EQ(mActivated, (std::vector<std::string>{"left"})) << "the menu waits for the next touch";
}

TEST_F(MenuFixedTest, AMenuTakenOffTheStageMidTouchTakesTouchesAgainWhenItIsBack)
{
    // Leaving the scene drops the parent's reference; this one keeps the menu alive until it is
    // added again.
    mMenu->retain();
    for (bool onItem : {true, false}) {
        SCOPED_TRACE(onItem ? "pressing an item" : "moved off the items");
        touchBegin(0, 100.f, 100.f);
        if (!onItem) touchMove(0, 200.f, 300.f);
        mMenu->removeFromParentAndCleanup(false);
        EXPECT_FALSE(mLeft->isSelected());
        touchEnd(0, 100.f, 100.f);
        scene()->addChild(mMenu);
        // Clearing here makes the check below depend on the new tap alone.
        mActivated.clear();
        tap(300.f, 100.f);
        EXPECT_EQ(mActivated, (std::vector<std::string>{"right"}));
    }
    mMenu->release();
}

} // namespace
